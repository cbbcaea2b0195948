#include "maintenance/ProgramaValidacion.h"

#include "maintenance/ProgramaAlmacen.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Textos.h"

namespace qz {
namespace {

double Horas(const QString& texto) {
    return gUtil().TextoAMoneda(texto);
}

}  // namespace

bool EsBusquedaDeCampo(const QString& tag) {
    return EsIgual(tag, "Campo");
}

std::optional<BusquedaPrograma> BusquedaDeTag(const QString& tag, const QString& tabla) {
    if (EsIgual(tag, "Codigo"))
        return BusquedaPrograma{SentenciaListaProgramas(), QStringLiteral("Codigo"),
                                QStringLiteral("Codigo")};
    if (EsIgual(tag, "Tablas"))
        return BusquedaPrograma{SentenciaListaTablasCodigo(), QStringLiteral("Tabla"),
                                QStringLiteral("Tabla")};
    if (EsBusquedaDeCampo(tag))
        return BusquedaPrograma{SentenciaListaColumnas(gConexion(), tabla), QStringLiteral("Nombre"),
                                QStringLiteral("Campo")};
    return std::nullopt;
}

Verificacion VerificaCampo(const QString& dataField, const QString& texto, const QString& tabla,
                           const LineaHoras& linea) {
    const QString campo = dataField.trimmed(), valor = texto.trimmed();
    if (valor.isEmpty()) return {};
    if (EsIgual(campo, "Codigo")) {
        if (!EsCodigoNumerico(valor)) return {kMsgCodigoNoExiste};
    } else if (EsIgual(campo, "Tabla")) {
        if (!gConexion().ExisteTabla(valor)) return {kMsgTablaNoExiste};
    } else if (EsIgual(campo, "Campo")) {
        if (tabla.trimmed().isEmpty()) return {kMsgIngreseTabla, true};
        if (!gConexion().ExisteCampo(tabla.trimmed(), valor)) return {kMsgCampoNoExiste};
    } else if (EsIgual(campo, "HsDesde")) {
        if (!linea.hasta.trimmed().isEmpty() && Horas(valor) > Horas(linea.hasta)) return {kMsgHorasDesde};
    } else if (EsIgual(campo, "HsHasta")) {
        if (!linea.desde.trimmed().isEmpty() && Horas(valor) < Horas(linea.desde)) return {kMsgHorasHasta};
    }
    return {};
}

}  // namespace qz
