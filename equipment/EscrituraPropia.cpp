#include "equipment/EscrituraPropia.h"

#include <QDateTime>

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

namespace {

bool EsNumero(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Bool:
            return true;
        default:
            return false;
    }
}

}  // namespace

bool MismoValorLeido(const QVariant& a, const QVariant& b) {
    if (EsNulo(a) || EsNulo(b)) return EsNulo(a) == EsNulo(b);
    if (a.typeId() == QMetaType::QDateTime || b.typeId() == QMetaType::QDateTime)
        return a.toDateTime() == b.toDateTime();
    if (EsNumero(a) && EsNumero(b)) return a.toDouble() == b.toDouble();
    if (a.typeId() == QMetaType::QByteArray || b.typeId() == QMetaType::QByteArray)
        return a.toByteArray() == b.toByteArray();
    return a.toString() == b.toString();
}

std::vector<ColumnaTomada> ColumnasTomadas(const AntesDeEscribir& antes, const std::vector<QVariant>& despues,
                                           const DejadoPorLaAccion& dejado) {
    std::vector<ColumnaTomada> tomadas;
    for (qsizetype i = 0; i < antes.columnas.size(); ++i) {
        const auto n = static_cast<size_t>(i);
        if (n >= despues.size() || n >= antes.leidos.size() || n >= antes.guardados.size()) break;
        const QVariant& leido = antes.leidos[n];
        if (!MismoValorLeido(antes.guardados[n], leido) || MismoValorLeido(despues[n], leido)) continue;
        const QString& columna = antes.columnas[i];
        if (dejado && !dejado(columna, despues[n])) continue;
        const bool enCaja = i < antes.cajas.size() && antes.cajas[i] == gUtil().ValorATexto(leido);
        tomadas.push_back({columna, despues[n], enCaja});
    }
    return tomadas;
}

}  // namespace qz
