#include "worklog/DatosAdicTareasLogica.h"

#include "platform/services/ClsConexion.h"
#include "platform/services/ClsIni.h"
#include "platform/services/ClsUtil.h"
#include "startup/Formatos.h"
#include "startup/IniciaSesion.h"

namespace qz {

std::optional<QString> NombreTecnico(const QString& codigo) {
    ado::RecordsetPtr rs;
    if (!gConexion().BuscarRegistro(QStringLiteral("V_TA_TECNICOS"), codigo, QStringLiteral("IDTECNICO"), &rs,
                                    8, QString(), true))
        return std::nullopt;
    return gUtil().ValorATexto(rs->Fields(QStringLiteral("Nombre")).Value());
}

ResultadoFecha ComparaFechaEstimada(const QString& texto, const QString& referencia) {
    if (texto.trimmed().isEmpty()) return ResultadoFecha::Aceptada;
    const QDateTime fecha = LeeFecha(texto);
    if (!fecha.isValid()) return ResultadoFecha::NoEsFecha;
    const QDateTime desde = LeeFecha(referencia);
    if (!desde.isValid()) throw TypeMismatchError(QStringLiteral("FrmDatosAdicTareas"));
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
