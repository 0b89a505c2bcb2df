#include "ui/qt/error_box.h"

#include <QMessageBox>
#include <QString>

#include "field/application_title.h"
#include "ui/core/form1_layout.h"
#include "ui/core/readable_text.h"
#include "ui/qt/qt_text.h"

namespace tavolix {

namespace {

void ShowBox(QWidget* owner, const QString& title, const char* message) {
    QMessageBox box(QMessageBox::Critical, title, ToQString(ReadableText(message)), QMessageBox::Ok,
                    owner);
    // A path may hold "<" or "&"; the message must not be read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace

void ShowErrorBox(QWidget* owner, const char* message) {
    ShowBox(owner, ToQString(ReadableText(ApplicationTitle())), message);
}

void ShowStartFailureBox(const char* message) {
    ShowBox(nullptr, QString::fromUtf8(kStartFailureTitle.data(), kStartFailureTitle.size()),
            message);
}

}  // namespace tavolix
