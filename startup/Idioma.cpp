#include "startup/Idioma.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace qz {

QLocale LocaleDelPrograma(const QLocale& sistema) {
    if (sistema.language() == QLocale::C) return QLocale(QLocale::Spanish, QLocale::Argentina);
    return sistema;
}

void AplicaLocale(const QLocale& sistema) {
    QLocale::setDefault(LocaleDelPrograma(sistema));
}

QTranslator* CargaTraduccionesQt(QCoreApplication& app) {
    auto* traductor = new QTranslator(&app);
    if (!traductor->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traductor;
        return nullptr;
    }
    QCoreApplication::installTranslator(traductor);
    return traductor;
}

void PreparaIdioma(QCoreApplication& app) {
    AplicaLocale();
    CargaTraduccionesQt(app);
}

}  // namespace qz
