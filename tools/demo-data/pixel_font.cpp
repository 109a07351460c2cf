/*
 * Draws capital Latin text as a boolean mask. Each letter is a 5 by 7 bitmap written as '#' and
 * '.' strings, and every '#' becomes a solid block of cellWidth by cellHeight pixels. centredText
 * picks the largest cell that fits inside the margin, centres the run of letters and fills the
 * blocks. letterRows rejects any character outside A to Z.
 */
#include "pixel_font.h"

#include <algorithm>
#include <stdexcept>

namespace torvix::demo {
namespace {

constexpr int kColumns = 5;
constexpr int kRows = 7;
// A letter's columns and the blank one before the next letter.
constexpr int kAdvance = kColumns + 1;

constexpr const char* kLetters[26][kRows] = {
    {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"},  // A
    {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."},  // B
    {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."},  // C
    {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."},  // D
    {"#####", "#....", "#....", "####.", "#....", "#....", "#####"},  // E
    {"#####", "#....", "#....", "####.", "#....", "#....", "#...."},  // F
    {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"},  // G
    {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"},  // H
    {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."},  // I
    {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."},  // J
    {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"},  // K
    {"#....", "#....", "#....", "#....", "#....", "#....", "#####"},  // L
    {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"},  // M
    {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"},  // N
    {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."},  // O
    {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."},  // P
    {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"},  // Q
    {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"},  // R
    {".####", "#....", "#....", ".###.", "....#", "....#", "####."},  // S
    {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."},  // T
    {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."},  // U
    {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."},  // V
    {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."},  // W
    {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"},  // X
    {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."},  // Y
    {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"},  // Z
};

const char* const* letterRows(QChar letter) {
    // QChar compares by UTF-16 value, so lower-case letters, digits, spaces and Cyrillic letters
    // all throw.
    if (letter < QLatin1Char('A') || letter > QLatin1Char('Z'))
        throw std::invalid_argument("the picture font has capital Latin letters only");
    return kLetters[letter.unicode() - 'A'];
}

}  // namespace

TextMask centredText(const QString& text, int width, int height, int margin) {
    if (text.isEmpty()) throw std::invalid_argument("no text to draw");
    // Every letter takes kAdvance columns, but the last letter needs no gap after it: three
    // letters give 3 * 6 - 1 = 17 columns.
    const int columns = static_cast<int>(text.size()) * kAdvance - 1;
    const int tallest = (height - 2 * margin) / kRows;
    // Example: "ABC" on 200 by 100 with margin 10 gives columns = 17 and tallest = 80 / 7 = 11.
    // Then cellWidth = min(180 / 17 = 10, 11) = 10 and cellHeight = min(11, 10 * 5 / 3 = 16) = 11.
    const int cellWidth = std::min((width - 2 * margin) / columns, tallest);
    const int cellHeight = std::min(tallest, cellWidth * 5 / 3);
    // A text that is too long, or a margin of more than half the picture, drives the integer
    // divisions to zero or below, and the call is refused here.
    if (cellWidth < 1 || cellHeight < 1) throw std::invalid_argument("the text does not fit the picture");

    TextMask mask{width, height, std::vector<bool>(static_cast<std::size_t>(width * height))};
    // Continuing the example, left = (200 - 170) / 2 = 15 and top = (100 - 77) / 2 = 11. Integer
    // halving leaves any odd spare pixel on the right or at the bottom.
    const int left = (width - columns * cellWidth) / 2;
    const int top = (height - kRows * cellHeight) / 2;
    for (int i = 0; i < text.size(); ++i) {
        const char* const* rows = letterRows(text[i]);
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                if (rows[row][column] != '#') continue;
                const int x0 = left + (i * kAdvance + column) * cellWidth;
                const int y0 = top + row * cellHeight;
                for (int y = y0; y < y0 + cellHeight; ++y)
                    for (int x = x0; x < x0 + cellWidth; ++x)
                        mask.pixels[static_cast<std::size_t>(y * width + x)] = true;
            }
        }
    }
    return mask;
}

}  // namespace torvix::demo
