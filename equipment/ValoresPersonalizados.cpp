/*
 * Shows the equipment's user-defined "P_" columns as name/value rows of a grid and configures the
 * grid's in-cell editor. AsignaValoresPersonalizados rebuilds the grid from the record set's
 * current row. AjusteValorPersonalizado then maps the selected row back to its "P_" column and
 * length, which PerfilValoresPersonalizados applies to both columns. ValorPersonalizadoSinTocar
 * compares against the same text conversion the grid used, so the save can tell untouched values
 * apart.
 */
#include "equipment/ValoresPersonalizados.h"

#include "equipment/ComplementosEquipo.h"
#include "platform/controls/FlexGrid.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/ErrorAnswer.h"

namespace qz {

namespace {

constexpr double kAnchoNombre = 2000;
constexpr double kAnchoValor = 4000;

bool EsPersonalizado(const QString& columna) {
    // The match ignores case, so "p_peso" counts as well as "P_PESO".
    return columna.left(2).compare(QLatin1String("P_"), Qt::CaseInsensitive) == 0;
}

// Booleans are shown as the digits the save converts back.
QString TextoDeValor(const QVariant& valor) {
    const QString texto = gUtil().ValorATexto(valor).trimmed();
    if (texto.compare(QLatin1String("Verdadero"), Qt::CaseInsensitive) == 0) return QStringLiteral("1");
    if (texto.compare(QLatin1String("Falso"), Qt::CaseInsensitive) == 0) return QStringLiteral("0");
    return texto;
}

}  // namespace

void AsignaValoresPersonalizados(FlexGrid& Grilla, ado::Recordset* Registro) {
    ErrorAnswer ea(
        [](const VbError& e) { return gUtil().ManejaError(e, 18, QStringLiteral("AsignarPersonalizados")); });
    // One row leaves only the header, dropping the previous equipment's values.
    ea.Step([&] { Grilla.SetRows(1); });
    ea.Step([&] { Grilla.SetTextMatrix(0, 0, QStringLiteral("Campo")); });
    ea.Step([&] { Grilla.SetTextMatrix(0, 1, QStringLiteral("Valor")); });
    int columnas = 0;
    ea.Step([&] {
        // A null record set reaches the error handler here and leaves columnas at zero, so only
        // the header is shown.
        if (!Registro) throw ObjectNotSetError(QStringLiteral("AsignarPersonalizados"));
        columnas = Registro->FieldCount();
    });
    // Stops once the handler has chosen to leave.
    for (int i = 0; i < columnas && !ea.Left(); ++i) {
        QString nombre;
        ea.Step([&] { nombre = Registro->Fields(i).Name(); });
        if (!EsPersonalizado(nombre)) continue;
        ea.Step([&] { Grilla.SetRows(Grilla.Rows() + 1); });
        const int fila = Grilla.Rows() - 1;
        // The name loses its prefix after trimming: "P_Peso" shows as "Peso".
        ea.Step([&] { Grilla.SetTextMatrix(fila, 0, nombre.trimmed().mid(2)); });
        ea.Step([&] {
            // Off any row, as with an empty record set, the value cell stays empty.
            if (!Registro->BOF() && !Registro->EOF_())
                Grilla.SetTextMatrix(fila, 1, TextoDeValor(Registro->Fields(i).Value()));
        });
    }
    ea.Step([&] { Grilla.SetColWidth(0, kAnchoNombre); });
    ea.Step([&] { Grilla.SetColWidth(1, kAnchoValor); });
    ea.Step([&] {
        if (Grilla.Rows() > 1) Grilla.SetFixedRows(1);
    });
}

bool ValorPersonalizadoSinTocar(const QString& texto, const QVariant& leido) {
    return texto == TextoDeValor(leido);
}

AjusteColumna AjusteValorPersonalizado(const FlexGrid& Grilla, ado::Recordset* Registro) {
    AjusteColumna a;
    PasaPorAlto([&] { a.DataField = QStringLiteral("P_") + Grilla.TextMatrix(Grilla.Row(), 0).trimmed(); });
    PasaPorAlto([&] {
        // When the name could not be read, DataField is unset and this throw is swallowed, leaving
        // MaxLength unset too.
        if (!Registro || !a.DataField) throw ObjectNotSetError(QStringLiteral("TextPropiedades"));
        a.MaxLength = static_cast<int>(Registro->Fields(*a.DataField).DefinedSize());
    });
    return a;
}

PerfilEditorCelda PerfilValoresPersonalizados(const AjusteColumna& ajusteFila) {
    PerfilEditorCelda p;
    p.nombreCaja = QStringLiteral("TxtEdit");
    // The settings follow the row, whatever the column.
    p.columnas = {{0, ajusteFila}, {1, ajusteFila}};
    p.ajustesEn = kAjustesEnClick | kAjustesEnEnterCell | kAjustesEnKeyDownDespues | kAjustesEnGotFocus |
                  kAjustesEnCajaGotFocus;
    p.ajustesAlAbrir = AjustesAlAbrir::TrasMostrar;
    p.columnasSinTecleo = {0};
    p.desplazaAlAbrir = true;
    p.abreConDobleClic = true;
    // Enter on the value column: the next row, same column; the last row stays.
    p.enter.ultimaColumna = 1;
    p.enter.enUltimaFila = EnUltimaFila::IrColumna1;
    p.enter.avance = Avance::Ninguno;
    p.fallosOmitidos = {kErrInvalidArgument};
    p.reportero = Reportero::ManejaError;
    p.teclaFinEnviaTab = true;
    return p;
}

void FiltraSeparadorDecimal(const QString& Texto, int& KeyAscii, const QString& Separador) {
    if (KeyAscii != ',' && KeyAscii != '.') return;
    if (Separador.isEmpty()) return;
    // Only the separator's first character is sent: with "," as separator, typing "." into "12"
    // gives ",", while typing it into "12,5" gives 0.
    KeyAscii = Texto.trimmed().contains(Separador) ? 0 : Separador.at(0).unicode();
}

// The real values grid, for a form whose later parts are not replaced.
void ComplementosEquipo::AsignarPersonalizados(FlexGrid& Grilla, ado::Recordset* Registro) {
    // Delegates to the free function, so both callers share one grid layout.
    AsignaValoresPersonalizados(Grilla, Registro);
}

}  // namespace qz
