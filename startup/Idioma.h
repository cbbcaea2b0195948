#pragma once
// The programs' language: Qt's own dialogs and buttons in Spanish, and the
// number formats the programs were made for when the machine names no locale.
#include <QLocale>

class QCoreApplication;
class QTranslator;

namespace qz {

// C or POSIX (a fresh machine, a service account) gives Spanish (Argentina);
// any other locale is used as it is.
QLocale LocaleDelPrograma(const QLocale& sistema);

// Makes LocaleDelPrograma(sistema) the default locale of every formatter.
void AplicaLocale(const QLocale& sistema = QLocale::system());

// Installs Qt's Spanish catalogue of its base module in `app` (which owns it);
// nullptr when the catalogue is not installed, and Qt keeps its English texts.
QTranslator* CargaTraduccionesQt(QCoreApplication& app);

// Installs in `app` the Spanish of Qt's texts that its catalogue lacks.
void CargaTraduccionesFaltantes(QCoreApplication& app);

// All of the above, once at start-up of each program.
void PreparaIdioma(QCoreApplication& app);

}  // namespace qz
