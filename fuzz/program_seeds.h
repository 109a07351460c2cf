#pragma once

#include <filesystem>

// Seeds for the fuzz targets of the program's readers, written into a
// directory: what the stand-in server answers and the files and texts a
// user or the supplier's staff give the program.
namespace torvix::fuzz {

// Change files of a catalogue renewal, for change_file_fuzzer.
void writeChangeFiles(const std::filesystem::path& dir);
// The order server's answers to an order, for settlements and to a sign-in,
// for server_reply_fuzzer.
void writeServerReplies(const std::filesystem::path& dir);
// Order texts ("-k") and catalogue and comments texts ("-txt") in
// Windows-1251, for order_text_fuzzer.
void writeOrderTexts(const std::filesystem::path& dir);
// Order lists as pasted or kept in files, one of them a sheet the program
// writes, for order_list_fuzzer.
void writeOrderLists(const std::filesystem::path& dir);
// INI files as the program and its deployment keep them, for ini_file_fuzzer.
void writeIniFiles(const std::filesystem::path& dir);

}  // namespace torvix::fuzz
