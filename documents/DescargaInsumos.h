#pragma once
// The discharge of the inputs of a posted document's lines into a generated
// stock document of type "PE", without widgets: one V_MV_STOCK row per input
// of each line whose article has inputs (one per lot share when the input has
// lots in the warehouse), the article's own row first on a line whose inputs
// are percentages, then the statements that record the generated number in
// its book. ClsCmnCptes::PosteaStock runs it after its movements, a second
// time with the sign inverted for a transfer.
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "documents/MovimientosStock.h"

namespace qz {

namespace stock {
struct RegistroInsumo;
}

// The generated document's type and the branch and letter offered to its book.
inline const QString kTcInsumos = QStringLiteral("PE");
inline const QString kSucInsumos = QStringLiteral("0001");
inline const QString kLetraInsumos = QStringLiteral("X");

// The pass of a transfer's runs: both write the destination deposit and go on
// numbering after the movements.
constexpr std::int16_t kPasadaTransferencia = 3;

// Whether a posting of the type discharges inputs: never with the key
// DescargaInsumosProduccion "SI", nor for "OP", "SPL", "AJP" and "AJN".
bool DescargaInsumosCorresponde(const QString& TC);

// One run's way with its statements. Collected (`Recolecta`): each row, then
// the numbering statements, go to `SQLTemp` after a CR. Immediate: `Ejecuta`
// runs each row and then the numbering statements, each under `Paso` (a retry
// runs that statement again), and answers false when the database refused it
// (the caller has told the user and marked the posting failed); `SQLTemp`
// gets nothing.
struct ModoInsumos {
    bool Recolecta = true;
    QString* SQLTemp = nullptr;
    std::function<bool(const QString& sentencia)> Ejecuta;
    // Runs one step under the posting's error answer; false to stop. Without
    // it a failure reaches the caller.
    ArmadorMovimientos::PorMovimiento Paso;
};

// The runs of one posting. In collected mode nothing is stored yet when the
// second run of a transfer asks for its number: a number the run before took
// (kept by the object, or handed over by Continua) gives the next one.
class DescargadorInsumos {
public:
    DescargadorInsumos(GrillaStock& grilla, const PreparacionStock& prep);

    // One run with the pass's sign; `contador` is the posting's sequence
    // counter (set to 0 first unless `pasada` is 3). Written back: the motive
    // without apostrophes; with an origin type "ELDELGRID" the origin type, the
    // literal of the last line's (column 34, characters 1 to 4). False when the
    // posting must end: an immediate statement failed or a step was left; no
    // row and no numbering statement follow.
    bool Corre(std::int16_t pasada, std::int16_t signo, double& contador, const ModoInsumos& modo,
               QString& motivo, QString& tcOrigen);

    // The number a run before this one took in the same posting.
    void Continua(const QString& comprobante) { comprobante_ = comprobante; }

    // The account of the last row written ("NULL" for none), for the entry.
    QString CuentaMovimiento() const { return cuenta_; }
    // The rows the last run wrote.
    int Filas() const { return filas_; }
    // The generated document's IdComprobante in the last run ("" when none).
    QString Comprobante() const { return comprobante_; }

private:
    struct Linea;
    struct Renglon;
    bool Fila(std::int32_t fila, std::int16_t signo, double& contador, const ModoInsumos& modo,
              QString& motivo, QString& tcOrigen);
    // The grid line and its inputs; `tiene` false when it has none. False when a step was left.
    bool LeeLinea(std::int32_t fila, std::int16_t signo, const ModoInsumos& modo, Linea& l,
                  std::vector<stock::RegistroInsumo>& insumos, bool& tiene) const;
    // The rows of one input of the line: one, or one per lot share.
    bool Insumo(const Linea& l, const stock::RegistroInsumo& insumo, double& contador,
                const ModoInsumos& modo, QString& motivo, QString& tcOrigen);
    bool Escribe(const Linea& l, const Renglon& r, double& contador, const ModoInsumos& modo, QString& motivo,
                 QString& tcOrigen);
    ListaCamposValores Columnas(const Linea& l, const Renglon& r, double secuencia, QString& motivo,
                                QString& tcOrigen);
    QString Deposito(std::int32_t fila) const;
    QString Cuenta(const Linea& l, const Renglon& r);
    void BaseUnidad(const Linea& l, ListaCamposValores& v) const;
    QString Numero();
    bool Numeracion(const ModoInsumos& modo);
    bool Paso(const ModoInsumos& modo, const std::function<void()>& paso) const;

    GrillaStock& grilla_;
    const PreparacionStock& prep_;
    std::int16_t pasada_ = 1;
    QString comprobante_;
    QString anterior_;  // the number of the run before, in this posting
    QString cuenta_ = QStringLiteral("NULL");
    int filas_ = 0;
};

}  // namespace qz
