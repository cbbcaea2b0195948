#pragma once
// Storage of maintenance programmes: one row of MA_PROGRAMACION_MANTENIMIENTO
// per step, the programme-level values repeated on every row. The programme
// editor reads and writes through here, on the connection the store is given;
// the statement texts are built by free functions, their literals those of
// the connection they are given. No widgets, so it can be tested alone.
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/services/ErrorAnswer.h"

namespace qz {

class ClsConexion;

inline const QString kTablaProgramas = QStringLiteral("MA_PROGRAMACION_MANTENIMIENTO");

// The step grid's columns: 0 "ID" (the stored Secuencia), 1 "Hs Desde",
// 2 "Hs Hasta", 3 "Mantenimiento", 4 "Cada Hs", 5 "Cada Mes",
// 6 "Cuando se Cumpla", 7 "A las".
constexpr int kColumnasPaso = 8;
using LineaPaso = std::array<QString, kColumnasPaso>;

// What a programme holds besides its steps.
struct CabeceraPrograma {
    QString descripcion, tabla, campo, valor;
    bool activo = false;
};

struct ProgramaLeido {
    CabeceraPrograma cabecera;     // the values of the last row read
    std::vector<LineaPaso> pasos;  // in the order the database returned them
    QStringList filas;             // every row with every column, as FilasPrograma gives them
};

// A programme code typed in a box: read as a number, rounded to a whole one
// (halves to even) and held in 32 bits. Error 6 (overflow) beyond that and
// error 13 (type mismatch) for a text that holds no number.
std::int32_t CodigoPrograma(const QString& texto);

// Whether a code typed in a box reads as a number; a blank one reads as 0.
bool EsCodigoNumerico(const QString& texto);

// "DELETE FROM MA_PROGRAMACION_MANTENIMIENTO WHERE CODIGO =" and the code.
QString SentenciaBorraPrograma(const ClsConexion& cn, const QString& codigoTexto);

// The programmes tied to an oil type (table V_TA_TIPOACEITES, column CODIGO,
// the oil type's code as the value, blanks around it ignored).
QString SentenciaProgramaAceite(const ClsConexion& cn, const QString& aceite);

// A step line is saved unless its columns 1 to 6 are all blank.
bool LineaConPaso(const LineaPaso& linea);

// The statements of a save: with `cargado` and a non-blank code, the delete
// of the stored rows first; then one insert per line with a step, numbered
// by its place among all the lines (1 for the first).
QStringList SentenciasGrabacion(const ClsConexion& cn, const QString& codigoTexto,
                                const CabeceraPrograma& cabecera, const std::vector<LineaPaso>& lineas,
                                bool cargado);

// The editor's search lists: the stored programmes (code, table, column and
// value), the code tables of the database (a "V_TA_" name) and the columns of
// a table, whose name goes in only as a literal.
QString SentenciaListaProgramas();
QString SentenciaListaTablasCodigo();
QString SentenciaListaColumnas(const ClsConexion& cn, const QString& tabla);

// One step as the scheduler reads it, every field as text ("" for Null).
struct PasoPrograma {
    QString secuencia, desde, hasta, mantenimiento, cadaHs, cadaMes, alas;
};

// A programme as the editor last read it: its code and its rows (none for a new one).
struct ProgramaVigente {
    std::int32_t codigo = 0;
    QStringList filas;
};

class ProgramaAlmacen {
public:
    explicit ProgramaAlmacen(ClsConexion& conexion) : conexion_(conexion) {}

    // The largest stored code plus one; "1" when none is stored.
    QString SiguienteCodigoPrograma();
    // Whether rows exist for the code exactly as typed (compared as text). A
    // failing step of the look-up goes to `responde` (retry, ignore, leave);
    // without one the failure reaches the caller.
    bool ExistePrograma(const QString& codigoTexto, const ErrorReporter& responde = nullptr);
    // The programme's rows; nothing when the code has none.
    std::optional<ProgramaLeido> LeePrograma(const QString& codigoTexto);
    // The rows a programme has now, each with every column, in one fixed order:
    // what a save compares with the rows the editor loaded.
    QStringList FilasPrograma(std::int32_t codigo);
    // The declared sizes of the programme table's text columns, by name in upper case.
    QHash<QString, long> AnchosPrograma();
    // The code of the first programme tied to the oil type; nothing when none is.
    std::optional<QString> ProgramaDeAceite(const QString& aceite);
    // Sends the statements as one batch inside one transaction. Returns "" when
    // committed; otherwise nothing is changed and the description of the first
    // database error (or of the failure) comes back, with its server number in
    // `nativo` when asked (0 for a failure the database did not number). With
    // `vigente`, the batch goes only while that programme still has the rows read:
    // when another station changed it meanwhile, nothing is sent and the
    // row-changed error is raised; once committed, `vigente` holds the rows as
    // stored now.
    QString EnviaLote(const QStringList& sentencias, ProgramaVigente* vigente = nullptr,
                      long* nativo = nullptr);

    // The scheduler's reads, in ascending sequence; the code is compared
    // trimmed on both sides except by PasoDeSecuencia, which compares it with
    // the column as stored. Every step; the active steps after `secuencia`;
    // the first periodic step (every so many hours or months) after
    // `despuesDe`, or of the whole programme without it; the step at
    // `secuencia`. Failures reach the caller.
    std::vector<PasoPrograma> PasosPrograma(const QString& programa);
    std::vector<PasoPrograma> PasosActivosTras(const QString& programa, double secuencia);
    std::optional<PasoPrograma> PrimerPeriodico(const QString& programa, std::optional<double> despuesDe);
    std::optional<PasoPrograma> PasoDeSecuencia(const QString& programa, double secuencia);

private:
    ClsConexion& conexion_;
};

}  // namespace qz
