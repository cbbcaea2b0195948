#include "equipment/EscrituraPropia.h"

#include "platform/data/Ado.h"
#include "platform/services/ClsUtil.h"

namespace qz {

QStringList ColumnasContadoresNovedad() {
    return {QStringLiteral("HsActuales"),
            QStringLiteral("HsMantenimiento"),
            QStringLiteral("HsSemanales"),
            QStringLiteral("FhProximoMantenimiento"),
            QStringLiteral("FhUltimoMantenimiento"),
            QStringLiteral("HsMantenimientoEsp"),
            QStringLiteral("FhProximoMantenimientoEsp"),
            QStringLiteral("FhUltimoMantenimientoEsp")};
}

// Its other columns (sequence, kinds, the second and third due dates) are no box's.
QStringList ColumnasProgramador() {
    return {QStringLiteral("HsActuales"), QStringLiteral("FhUltimoMantenimiento"),
            QStringLiteral("FhProximoMantenimiento")};
}

QStringList ColumnasProgramaAceite() {
    return {QStringLiteral("IdMantenimiento")};
}

QStringList ColumnasCompletaCliente() {
    return {QStringLiteral("Cuenta")};
}

QStringList ColumnasCompletaUltimaVisita() {
    return {QStringLiteral("FhUltimoMantenimiento")};
}

std::vector<ColumnaTomada> ColumnasTomadas(const AntesDeEscribir& antes, const std::vector<QVariant>& despues,
                                           const DejadoPorLaAccion& dejado) {
    std::vector<ColumnaTomada> tomadas;
    for (qsizetype i = 0; i < antes.columnas.size(); ++i) {
        const auto n = static_cast<size_t>(i);
        if (n >= despues.size() || n >= antes.tipos.size() || n >= antes.leidos.size() ||
            n >= antes.guardados.size())
            break;
        const int tipo = antes.tipos[n];
        const QVariant& leido = antes.leidos[n];
        if (!ado::SameAsRead(tipo, antes.guardados[n], leido) || ado::SameAsRead(tipo, despues[n], leido))
            continue;
        const QString& columna = antes.columnas[i];
        if (dejado && !dejado(columna, despues[n])) continue;
        const bool enCaja = i < antes.cajas.size() && antes.cajas[i] == gUtil().ValorATexto(leido);
        tomadas.push_back({columna, despues[n], enCaja});
    }
    return tomadas;
}

}  // namespace qz
