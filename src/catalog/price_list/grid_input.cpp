/*
 * Maps keys, double clicks and clicks on a price list to actions, and builds type-to-find prefixes
 * from timed keystrokes.
 */
#include "catalog/price_list/grid_input.h"

namespace torvix::catalog {

GridCommand commandForKey(int key, Qt::KeyboardModifiers modifiers) {
    // Only Shift, Ctrl and Alt count, so keypad Enter, which carries the keypad modifier, still
    // acts as Enter; Shift+Enter and Alt+Enter give None.
    const Qt::KeyboardModifiers relevant =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (enter && relevant == Qt::NoModifier) return GridCommand::AddProduct;
    if (enter && relevant == Qt::ControlModifier) return GridCommand::Slide;
    if (key == Qt::Key_F12 && relevant == Qt::NoModifier) return GridCommand::Slide;
    if (key == Qt::Key_F3 && relevant == Qt::NoModifier) return GridCommand::RefreshPhoto;
    if (key == Qt::Key_F && relevant == Qt::ControlModifier) return GridCommand::Find;
    return GridCommand::None;
}

bool doubleClickAddsProduct(int column) {
    return column > 1;
}

bool clickOpensSlide(int x, const std::vector<GridColumn>& columns) {
    int previousWidth = 0;
    for (std::size_t i = 0; i < columns.size() && i < 3; ++i) {
        const GridColumn& c = columns[i];
        if (c.fieldName == QLatin1String("PRODUCTID") && previousWidth < x && x <= c.width &&
            x <= c.width / 4)
            return true;
        previousWidth = c.width;
    }
    return false;
}

QString TypeToFind::type(QChar letter, const QDateTime& now) {
    // Starts over on the first keystroke or after a pause of more than 60000 ms: 'a' then 'b' a
    // second later gives "ab"; a letter two minutes later gives that letter alone.
    if (!last_.isValid() || last_.msecsTo(now) > kTimeoutMs) prefix_.clear();
    last_ = now;
    prefix_ += letter;
    return prefix_;
}

}  // namespace torvix::catalog
