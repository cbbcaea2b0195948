#include "startup/Idioma.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <utility>

namespace qz {

QLocale LocaleDelPrograma(const QLocale& sistema) {
    if (sistema.language() == QLocale::C) return QLocale(QLocale::Spanish, QLocale::Argentina);
    return sistema;
}

void AplicaLocale(const QLocale& sistema) {
    QLocale::setDefault(LocaleDelPrograma(sistema));
}

namespace {

// Texts of Qt that its Spanish catalogue lacks: the file icon provider's
// (Qt 6 moved them to a context of their own, which the catalogue does not
// have), whose "Folder" would otherwise stand in the file dialog's type column.
class TraduccionesFaltantes : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* contexto, const char* texto, const char*, int) const override {
        if (qstrcmp(contexto, "QAbstractFileIconProvider") != 0) return QString();
        static const std::pair<const char*, const char*> kTextos[] = {
            {"Folder", "Carpeta"}, {"File Folder", "Carpeta de archivos"},
            {"Drive", "Unidad"},   {"Shortcut", "Acceso directo"},
            {"Alias", "Alias"},    {"Unknown", "Desconocido"},
        };
        for (const auto& [ingles, espanol] : kTextos)
            if (qstrcmp(texto, ingles) == 0) return QString::fromUtf8(espanol);
        return QString();
    }
};

}  // namespace

void CargaTraduccionesFaltantes(QCoreApplication& app) {
    QCoreApplication::installTranslator(new TraduccionesFaltantes(&app));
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
    CargaTraduccionesFaltantes(app);
}

}  // namespace qz
