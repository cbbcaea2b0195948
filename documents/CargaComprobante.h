#pragma once
// What one load of a stored document keeps while it runs
// (ClsCmnCptes::AsignarDatosComprobante): the call, the settings read, the
// open queries and the error answers. The article lines' load works on it.
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "documents/LeidosCarga.h"
#include "platform/controls/FlexGrid.h"
#include "platform/data/Ado.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/ErrorAnswer.h"
#include "startup/Formatos.h"

namespace qz {

struct CargaComprobante {
    explicit CargaComprobante(ErrorReporter reporte) : Pasos(std::move(reporte)) {}

    // The call.
    QString TC, SucNroLetra, IdComplemento;
    FlexGrid* MSFlexGrid1 = nullptr;
    FlexGrid* MSFlexGrid2 = nullptr;
    FlexGrid* MSFlexGrid3 = nullptr;
    bool Compras = false;
    QString Proveedor;
    std::int16_t* IdRepartoRM = nullptr;  // never null during the load
    bool ConvertirMoneda = false;
    QString WhrTareas, CpteDestino;
    QString* LetraDestino = nullptr;  // never null during the load

    // Settings and values worked out at the start.
    bool DescargaStockRemitos = false;
    bool EntregaParcialRemito = true;
    bool FacturaNPPreparadas = false;
    bool OrdenaPorCodigo = false;
    std::int16_t CantLineas = 9999;
    QString Prefijo, Condicion;
    bool EsCompras = false;
    bool Conversion = false;

    // The queries (the header stays open for the caller).
    ado::RecordsetPtr Cabecera, Tareas, Articulos, OtrosConceptos;

    // The article lines' load (ClsCmnCptesArticulos.cpp). InvierteSigno is on
    // from the start when the caller passed IdRepartoRM -98, and once on stays
    // on for the call.
    std::int16_t NroLineaCarga = 0;
    std::int16_t EstadoUnegArticulo = 0;
    bool InvierteSigno = false;
    // The current article row, set by the row block before the row's hook:
    // the key read at its start, the quantities carried from the origin
    // (CantAplicada keeps its negated value in negative mode), and the
    // article-master row of its lookup.
    bool PideDepositoEnCptes = false;
    double CantAplicada = 0;
    double CantPendiente = 0;
    bool ArticuloEncontrado = false;
    ado::RecordsetPtr Articulo;
    // What the article lines' load read at once for all its lines (null when
    // it did not: each row then sends its own queries).
    std::shared_ptr<LeidosCarga> Leidos;

    // Every statement of the load is a step: 4 runs it again, 5 goes on with
    // the next one, any other answer ends the load.
    ErrorAnswer Pasos;
    bool Paso(const std::function<void()>& sentencia) { return Pasos.Step(sentencia); }
    // A test: its value, or the yes-branch when its failure was ignored
    // (false, too, when the load ended).
    bool Si(const std::function<bool()>& prueba) {
        bool valor = false;
        if (!Pasos.Step([&] { valor = prueba(); })) return false;
        return Pasos.Last() == StepResult::Ignored ? true : valor;
    }
    bool Termino() const { return Pasos.Left(); }
    // A cell of the grid's last row written as one step: a failure ignored
    // leaves the cell as it was.
    void Celda(FlexGrid& g, int col, const std::function<QString()>& valor) {
        Paso([&] { g.SetTextMatrix(g.Rows() - 1, col, valor()); });
    }
};

// The grids a load writes are the window's own, its queries its own: a
// missing one fails as using it would.
inline FlexGrid& GrillaCarga(FlexGrid* g) {
    if (!g) throw ObjectNotSetError(QStringLiteral("AsignarDatosComprobante"));
    return *g;
}
inline ado::Recordset& ConsultaCarga(const ado::RecordsetPtr& rs) {
    if (!rs) throw ObjectNotSetError(QStringLiteral("AsignarDatosComprobante"));
    return *rs;
}

// Whether a field is Null.
inline bool CampoNulo(ado::Recordset& rs, const char* campo) {
    return rs.Fields(QString::fromLatin1(campo)).IsNull();
}

// A field's null-safe text.
inline QString TextoCampo(ado::Recordset& rs, const char* campo) {
    return gUtil().ValorATexto(rs.Fields(QString::fromLatin1(campo)).Value());
}

// A field used as a number: Null raises 94 and a text that is no number 13,
// where the arithmetic on it would fail.
inline double NumeroCampo(ado::Recordset& rs, const char* campo) {
    const ado::Field f = rs.Fields(QString::fromLatin1(campo));
    if (f.IsNull()) throw InvalidUseOfNullError(QStringLiteral("AsignarDatosComprobante"));
    return NumeroEstricto(f.Text().trimmed());
}

}  // namespace qz
