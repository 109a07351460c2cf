#pragma once

#include <QString>

namespace torvix::core {

// A person as the settings window's manager box names him.
struct PersonText {
    QString name;
    QString email;
};

// The manager box's text: the name before the first "<", the e-mail between
// it and the next ">" (or the end); without "<" all of it is the name.
PersonText splitManager(const QString& text);

}  // namespace torvix::core
