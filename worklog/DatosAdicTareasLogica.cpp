/*
 * Holds the parts of the additional-data dialog that need no controls: the date comparison its
 * field checks call, the settings read that locates the spelling dictionary, and the trim of the
 * word processor's result.
 */
#include "worklog/DatosAdicTareasLogica.h"

#include "platform/data/VbError.h"
#include "platform/services/ClsIni.h"
#include "startup/Formatos.h"
#include "startup/IniciaSesion.h"

namespace qz {

ResultadoFecha ComparaFechaEstimada(const QString& texto, const QString& referencia) {
    if (texto.trimmed().isEmpty()) return ResultadoFecha::Aceptada;
    const QDateTime fecha = LeeFecha(texto);
    if (!fecha.isValid()) return ResultadoFecha::NoEsFecha;
    const QDateTime desde = LeeFecha(referencia);
    // This is reached only once the typed text is a date, so a bad reference surfaces as an error
    // and never as an acceptance.
    if (!desde.isValid()) throw TypeMismatchError(QStringLiteral("FrmDatosAdicTareas"));
    // Only days are compared, so day 10 against day 10 passes at any time of day, and day 9 is
    // Anterior.
    return fecha.date() < desde.date() ? ResultadoFecha::Anterior : ResultadoFecha::Aceptada;
}

DiccionarioOrtografia DiccionarioConfigurado() {
    DiccionarioOrtografia d;
    const QString seccion = QStringLiteral("Ortografia");
    gIni().LeerINI(kArchivoIni, seccion, QStringLiteral("CarpetaDiccionarios"),
                   QStringLiteral("/usr/share/hunspell"), d.Carpeta);
    gIni().LeerINI(kArchivoIni, seccion, QStringLiteral("Diccionario"), QStringLiteral("es_ES"), d.Idioma);
    return d;
}

QString SinRetornoFinal(QString texto) {
    if (texto.endsWith(QLatin1Char('\r'))) texto.chop(1);
    return texto;
}

}  // namespace qz
