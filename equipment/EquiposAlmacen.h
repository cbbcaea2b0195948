#pragma once
// Reads and writes of the equipment family (V_MA_MANTENIMIENTOS, its data
// sheet's view VT_MANTENIMIENTOS, MA_CUENTASADIC) for the equipment form: the
// code it proposes, its record set, the columns it reads again around the
// program's own writes, the programme and duplicate checks, the bulk
// completions, the queries its data sheet and look-ups show, and the trial run
// of the data sheet's own query. On the connection it is given;
// typed values reach SQL only as literals. No widgets.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

#include "platform/data/Ado.h"

namespace qz {

class ClsConexion;

// The statement that opens the form's record set: one row in the table's shape.
QString SentenciaAbrirRecordset(const QString& tabla);
// Gives a stored equipment its programme (the code as stored, width 25).
QString SentenciaAsignaPrograma(const ClsConexion& cn, const QString& programa, const QString& codigo);
// Another equipment (code widened to 25) with that value in that column.
QString CondicionDuplicado(const ClsConexion& cn, const QString& codigo, const QString& columna,
                           const QString& valor);
// Every equipment without an account takes the account of one of its documents.
QString SentenciaCompletaCliente();
// Every equipment takes the latest date of its documents of branch "0010" (Null when none).
QString SentenciaCompletaUltimaVisita();

// The data sheet's query: the stored one as it is (the user's own text), or
// every row of VT_MANTENIMIENTOS when it is blank.
QString ConsultaPlanilla(const QString& guardada);
// The equipment of one customer (the code trimmed, written as a literal).
QString ConsultaEquiposCliente(const ClsConexion& cn, const QString& cuenta);
// Every row of a table, for the data-sheet window of the command bar.
QString ConsultaTablaCompleta(const QString& tabla);
// The look-ups of the form's boxes: the zones in use in MA_CUENTASADIC, the
// oil types, the families by code.
QString ConsultaZonas();
QString ConsultaTiposAceite();
QString ConsultaFamilias();

// The outcome of a trial run: the first database error's text, when any.
struct PruebaSentencia {
    bool Correcta = true;
    QString Error;
};

class EquiposAlmacen {
public:
    explicit EquiposAlmacen(ClsConexion& conexion) : conexion_(conexion) {}

    // The code the form proposes: CodigoPropuesto of the largest stored code,
    // or of the largest right-aligned digit code when that is larger, moved on
    // past every code already stored, so a proposal is never a stored code.
    long CodigoLibre(const QString& tabla);
    // Opens the form's record set (dynamic, optimistic) on the connection.
    void AbreRegistros(const QString& tabla, ado::RecordsetPtr& rs);
    // Gives a stored equipment its programme at once; a refusal is raised.
    void AsignaPrograma(const QString& programa, const QString& codigo);
    // The DESCRIPCION of the row whose `columnaClave` is `clave` in `tabla` ("" when none).
    QString Descripcion(const QString& tabla, const QString& clave, const QString& columnaClave);
    // The stored values of those columns of an equipment (the code as stored,
    // width 25), in their order; none when no equipment has that code. The
    // columns are the program's own names, never typed ones.
    std::optional<std::vector<QVariant>> LeeColumnasEquipo(const QString& codigo,
                                                           const QStringList& columnas);
    // Whether another equipment than `codigo` holds `valor` in `columna`.
    bool OtroEquipoConValor(const QString& codigo, const QString& columna, const QString& valor);
    // The bulk completions over the whole table: nothing when the statement
    // ran, else the first error the connection lists (or the failure's own).
    std::optional<QString> CompletaClientes();
    std::optional<QString> CompletaUltimasVisitas();
    // Runs the user's text exactly as written (an action statement changes
    // rows) and reads the connection's error list.
    PruebaSentencia ProbarSentencia(const QString& sql);

private:
    std::optional<QString> Ejecuta(const QString& sentencia);

    ClsConexion& conexion_;
};

}  // namespace qz
