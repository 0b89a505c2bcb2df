#pragma once

#include <QString>
#include <QTranslator>

namespace tavolix {

// Qt's own strings (the text boxes' and the spin field's context menus, the error box's button)
// in Russian while it lives, whatever the user's locale: the window speaks Russian only. Without
// the translation in the folder, Qt's English stays. Made after the application.
class QtTranslation {
  public:
    // Qt's translation folder by default.
    explicit QtTranslation(const QString& folder = DefaultFolder());
    QtTranslation(const QtTranslation&) = delete;
    QtTranslation& operator=(const QtTranslation&) = delete;
    ~QtTranslation() = default;  // the translator leaves the application with it

    [[nodiscard]] static QString DefaultFolder();

  private:
    QTranslator translator_;
};

}  // namespace tavolix
