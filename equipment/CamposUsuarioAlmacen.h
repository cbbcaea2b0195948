#pragma once
// Storage of the user-defined fields: a column's documentation
// (qz_documentador), its validation trigger (the catalogue's sysobjects and
// syscomments), the save of a new field or of a rule, the view SS_MA_CUENTAS
// made again, and the script that rebuilds a table without one column. On the
// connection it is given; typed values reach SQL only as literals. No widgets.
#include <QString>
#include <QStringList>
#include <optional>

#include "equipment/DisenoCamposLogica.h"
#include "platform/data/Ado.h"

namespace qz {

class ClsConexion;

// A column's row in qz_documentador.
struct DocumentoCampo {
    QString nombre;
    QString tipo;
    QString tamano;  // character_octet_length, "" when null
    QString defecto;
};

// What stands of a new field whose save did not end, on an engine that
// commits each schema statement by itself (Connection::SchemaStatementsCommit):
// its column, and the rule the engine took. Saved again, the same field (same
// table, column, type and default) goes on from there.
struct CampoSinTerminar {
    QString tabla, columna, tipo, defecto;
    QString regla;  // the rule the engine took; empty when none
};

// The four lines of a validation trigger, joined with CR LF. The value and
// the message are literals of LiteralesSQL.h; a value ErrorValorRegla
// refuses raises error 13 with its message.
QString TextoTrigger(const ClsConexion& cn, const QString& tabla, const QString& columna, const QString& tipo,
                     const QString& operador, const QString& valor, const QString& mensaje);

class CamposUsuarioAlmacen {
public:
    explicit CamposUsuarioAlmacen(ClsConexion& conexion) : conexion_(conexion) {}

    // Nothing when qz_documentador documents no such column.
    std::optional<DocumentoCampo> LeeDocumento(const QString& tabla, const QString& columna);
    // The stored source of the column's trigger (NombreTrigger; its first row); nothing when none.
    std::optional<QString> LeeTrigger(const QString& tabla, const QString& columna);

    // The saves of the designer, each in one transaction; each step raises its
    // failure and stops there, and nothing of the save stays. Where the engine
    // commits each schema statement, a new field's steps stand one by one: a
    // failure once its column stands says what stands and leaves it in
    // `sinTerminar`, which a save of the same field again completes (the
    // column is not added twice) and then empties.
    void GrabaCampoNuevo(const QString& tabla, const QString& columna, const QString& tipo,
                         const QString& defecto, const QString& regla,
                         std::optional<CampoSinTerminar>& sinTerminar);
    // With `leida` (the rule the designer showed; none when the field had none),
    // the rule is replaced only while it is still that one: another station's
    // rule since is not overwritten, the row-changed error is raised instead.
    void GrabaReglaCampo(const QString& tablaSinRecortar, const QString& columna, const QString& regla,
                         const std::optional<QString>* leida = nullptr);
    // SS_MA_CUENTAS re-created from its stored definition, dropped and made again in one transaction.
    void RecreaVistaCuentas();

    // The lines of the script that rebuilds `tabla` with the remaining columns.
    QStringList LineasScriptBaja(const QString& tabla, const QStringList& restantes);

private:
    template <class Fn>
    void EnUnaTransaccion(Fn&& fn);
    void GrabaCampoPorPasos(CampoSinTerminar campo, const QString& regla,
                            std::optional<CampoSinTerminar>& sinTerminar);
    // The column's trigger dropped, when there is one.
    void BorraTrigger(const QString& tabla, const QString& columna);

    ClsConexion& conexion_;
};

}  // namespace qz
