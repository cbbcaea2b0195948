#include "maintenance/ProgramaValidacion.h"

#include "maintenance/ProgramaAlmacen.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"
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
        return BusquedaPrograma{
            QStringLiteral("SELECT Codigo,Tabla,Campo,Valor FROM MA_PROGRAMACION_MANTENIMIENTO "
                           "GROUP BY CODIGO,Tabla,Campo,Valor"),
            QStringLiteral("Codigo"), QStringLiteral("Codigo")};
    // The whole name comes back: a cut name would be no table at all.
    if (EsIgual(tag, "Tablas"))
        return BusquedaPrograma{
            QStringLiteral("SELECT table_name AS Tabla  FROM INFORMATION_SCHEMA.TABLES WHERE "
                           "(table_name like '%V_TA_%')"),
            QStringLiteral("Tabla"), QStringLiteral("Tabla")};
    if (EsBusquedaDeCampo(tag))
        return BusquedaPrograma{
            QStringLiteral("SELECT sc.name as Nombre FROM sys.objects so INNER JOIN sys.columns sc "
                           "ON so.[object_id]=sc.[object_id] WHERE so.name=") +
                TextoSQL(tabla),
            QStringLiteral("Nombre"), QStringLiteral("Campo")};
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
