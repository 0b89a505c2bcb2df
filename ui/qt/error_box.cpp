#include "ui/qt/error_box.h"

#include <QMessageBox>
#include <QString>

#include "field/application_title.h"

namespace tavolix {

void ShowErrorBox(QWidget* owner, const char* message) {
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(ApplicationTitle()),
                    QString::fromUtf8(message), QMessageBox::Ok, owner);
    // A path may hold "<" or "&"; the message must not be read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace tavolix
