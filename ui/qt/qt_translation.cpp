#include "ui/qt/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace tavolix {

QtTranslation::QtTranslation(const QString& folder) {
    if (translator_.load(QStringLiteral("qtbase_ru"), folder)) {
        QCoreApplication::installTranslator(&translator_);
    }
}

QString QtTranslation::DefaultFolder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

}  // namespace tavolix
