#pragma once
// The SQL builders (pending field list, INSERT/UPDATE, VALUES tails, OR
// conditions, the Oracle rewrite) and the script runner that sends a list of
// statements as one transaction.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace qz {

class ClsConexion;

// One pending pair: a column and its value already written as an SQL literal (or Null).
struct CampoValor {
    QString Campo;
    QString Valor;
};
using ListaCamposValores = std::vector<CampoValor>;

// The shared pending field list, valid from the first pair of a statement to the build that consumes it.
extern ListaCamposValores gCamposValores;

// One pair, its value a literal of the connection given: "NULL" in any case
// gives the bare word Null; anything else becomes a literal by the delimiter:
// "@" a number (error 13 for anything else), any other a text. A store builds
// its own list of these and hands it to ArmaSentenciaSQL.
CampoValor ParCampoValor(const ClsConexion& cn, const QString& campo, const QString& valor,
                         const QString& delimitador);
// Adds such a pair, made on the main connection, to gCamposValores (restart:
// the list holds only the new pair).
void AgregaCampoValor(const QString& campo, const QString& valor, const QString& delimitador, bool reinicia);

// Appends one INSERT (or UPDATE, with the condition given " WHERE " when it
// lacks the word) built from the pairs; empties them unless `conserva`.
void ArmaSentenciaSQL(ListaCamposValores& campos, QStringList& sentencias, const QString& tabla,
                      bool actualiza, QString& condicion, bool conserva);

// Appends "(c1,c2) VALUES (v1,v2)" to the statement; empties the pairs when `borra`.
void ArmaValuesInsert(QString& sentencia, ListaCamposValores& campos, bool borra);
// The same, the pairs left as they are.
void AgregaValuesInsert(QString& sentencia, const ListaCamposValores& campos);

// column operator value [connector column operator value ...] [connector column is null].
// "'" makes the values text literals; with any other delimiter each value must
// be a number, written between the delimiters. "1=0" (no row) for no values
// or a value that is no number: a failed condition never selects every row.
// The literals are those of the connection given; without one, the main connection's.
QString ArmaCondicionOr(const ClsConexion& cn, const QString& columna, const QString& operador,
                        const QStringList& valores, const QString& conector, const QString& delimitador,
                        const QVariant& incluyeNulos = QVariant(), bool omiteBlancos = false);
QString ArmaCondicionOr(const QString& columna, const QString& operador, const QStringList& valores,
                        const QString& conector, const QString& delimitador,
                        const QVariant& incluyeNulos = QVariant(), bool omiteBlancos = false);

// "TOP n *" and LEN rewritten for an Oracle connection; unchanged otherwise.
QString AdaptaSQL(const QString& sentencia);

// Sends the non-blank statements as one batch inside BEGIN TRANSACTION and
// commits; on any failure rolls back, writes AUX_ERR and, when asked and the
// error text is not blank, shows it. `nativo` is the first provider error's
// native number (0 when none). With a tolerance switch on, 2627 (duplicate
// key) or 547 (foreign key) is neither shown nor described: its description
// comes back in `textoError` for the caller. When asked to show errors, a
// batch of its own that another station's lock kept out asks "Reintentar"
// (the whole batch again) or "Cancelar" (failed, nothing more shown or logged);
// when not asked to show errors, such a batch fails at once with no AUX_ERR
// row (it would wait for that lock again), for the caller to ask.
// The batch and its AUX_ERR row go to the connection given.
void GActualizarDatoScript(ClsConexion& cn, const QStringList& sentencias, bool& fallo, long& nativo,
                           bool toleraDuplicado, bool toleraForanea, QString& script, QString& textoError,
                           bool muestraMensaje);
// The same on the program's connection.
void GActualizarDatoScript(const QStringList& sentencias, bool& fallo, long& nativo, bool toleraDuplicado,
                           bool toleraForanea, QString& script, QString& textoError, bool muestraMensaje);

}  // namespace qz
