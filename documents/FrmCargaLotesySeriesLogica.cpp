// The lots and series dialog's work on its grid: the set-up by mode, the
// stock rows and earlier choices, the spreading of the line's quantity, the
// cell checks, the fill tools and the accept step with its result lists.
#include <QLabel>
#include <cmath>
#include <functional>

#include "documents/CantidadesGrilla.h"
#include "documents/ClsCmnCptes.h"
#include "documents/FrmCargaLotesySeries.h"
#include "documents/NumeroCelda.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/Textos.h"
#include "startup/Formatos.h"

namespace qz {

namespace {

// The separator character joins a lot and its serial into one pair text, as ParDeFila builds it
// and the stored lists hold it.
const QChar kSeparadorPar(255);

// The items of a pipe string, without the splitter's closing empty element.
QStringList Items(const ClsCmnCptes& cmn, const QString& pipe) {
    QStringList a;
    cmn.DescomponeSerieLote(pipe, a);
    // On an empty list nothing is removed.
    if (!a.isEmpty()) a.removeLast();
    return a;
}

}  // namespace

void FrmCargaLotesySeries::CargaDatos() {
    // Each step's failure is passed over and the next one runs.
    PasaPorAlto([this] { EsSerieYLote = EsSerie && EsLote; });
    PasaPorAlto([this] {
        // Form_Load has to run before the controls are filled, so the asterisk setting is known
        // when the values are checked.
        Carga();
        const QString deposito = QStringLiteral(" (Deposito: ") + Deposito + QLatin1Char(')');
        if (EsTalle) {
            setWindowTitle(QStringLiteral("Talles, Colores, Sexo") + deposito);
            // Sizes take the lot column: the article is handled by its serial flag alone.
            if (EsSerieYLote) EsSerieYLote = EsLote = false;
        } else if (EsSerieYLote) {
            setWindowTitle(QStringLiteral("Números de Lote y Serie") + deposito);
        } else if (EsSerie) {
            setWindowTitle(QStringLiteral("Números de Serie") + deposito);
        } else if (EsLote) {
            setWindowTitle(QStringLiteral("Números de Lote") + deposito);
        }
    });
    PasaPorAlto([this] { lblArticulo->setText(TipoNombrePropio(ArticuloDescripcion)); });
    PasaPorAlto([this] { InicializaGrid(); });
    PasaPorAlto([this] { VerificaAnteriores(); });
    PasaPorAlto([this] { VerificaExistenciasEnGrilla(); });
    PasaPorAlto([this] { AjustaAnchoColumnas(); });
}

void FrmCargaLotesySeries::InicializaGrid() {
    FlexGrid& g = *MSFlexGrid1;
    if (!EsConsultaDeSerieLote) {
        // Entry mode has one data row per unit plus the header; a Cantidad of 3 gives 4 rows.
        g.SetRows(EnteroPar<int>(Cantidad) + 1);
        if (EsSerie) {
            g.SetTextMatrix(0, 1, QStringLiteral("Número de Serie"));
            g.SetColWidth(1, AnchoX(25));
        }
        // A width of 0 hides column 0, leaving column 1 as the only value column in entry mode.
        g.SetColWidth(0, 0);
        return;
    }
    // Choice mode rebuilds the grid with four columns; lot and serial are fixed, so only stock and
    // quantity sit beside them as data.
    g.Clear();
    g.SetCols(4);
    g.SetFixedCols(2);
    g.SetTextMatrix(0, 0, EsTalle ? QStringLiteral("TALLE-COLOR-SEXO") : QStringLiteral("LOTE"));
    g.SetTextMatrix(0, 1, QStringLiteral("SERIE"));
    g.SetTextMatrix(0, 2, QStringLiteral("CANT. STOCK"));
    g.SetTextMatrix(0, 3, QStringLiteral("CANT. "));
    g.SetColWidth(1, AnchoX(25));
    g.SetColWidth(0, AnchoX(18));
    g.SetColWidth(2, AnchoX(12));
    g.SetColWidth(3, AnchoX(25));
    // Only the header row remains; VerificaAnteriores adds the data rows.
    g.SetRows(1);
    // A column the article does not use is hidden with width 0, but it still holds text for the
    // pairs.
    if (!EsSerie) g.SetColWidth(1, 0);
    if (!EsLote) g.SetColWidth(0, 0);
    g.SetColAlignment(1, 3);
    g.SetColAlignment(0, 3);
}

QString FrmCargaLotesySeries::ParDeFila(int fila) const {
    // Both parts are trimmed so the pair compares equal to the pairs stored in Lotes and
    // LotesExistentes.
    return MSFlexGrid1->TextMatrix(fila, 0).trimmed() + kSeparadorPar +
           MSFlexGrid1->TextMatrix(fila, 1).trimmed();
}

// The pairs of the data rows, in grid order (index 0 is row 1).
namespace {
// Index 0 stands for row 1, so a found index plus one is the grid row.
QStringList ParesDeGrilla(const FlexGrid& g, const std::function<QString(int)>& par) {
    QStringList pares;
    for (int r = 1; r < g.Rows(); ++r) pares << par(r);
    return pares;
}
}  // namespace

void FrmCargaLotesySeries::VerificaAnteriores() {
    if (!EsConsultaDeSerieLote) return;  // earlier entries are not re-shown on the two-column grid
    FlexGrid& g = *MSFlexGrid1;
    const std::vector<SaldoSerieLote> existencias = existencias_.SeriesYLotes(Deposito, Articulo);
    // Each stock row carries its lot, serial and stock; the trailing tab leaves the quantity
    // column empty.
    for (const SaldoSerieLote& s : existencias)
        g.AddItem(s.lote.trimmed() + QLatin1Char('\t') + s.serie.trimmed() + QLatin1Char('\t') +
                  NumeroCelda(s.cantidad) + QLatin1Char('\t'));

    // An earlier choice that no longer has stock stays visible.
    const auto par = [this](int r) { return ParDeFila(r); };
    for (const QString& anterior : Items(CmnCptes(), Lotes)) {
        // A pair that is the separator alone has both its lot and serial empty, and is skipped.
        if (anterior == QString(kSeparadorPar)) continue;
        // The pairs are read again on each pass, so a pair added earlier in this loop also counts
        // and repeated choices are added once.
        if (BuscaEnArray(ParesDeGrilla(g, par), anterior, 0) >= 0) continue;
        // Lot and serial back in their own columns, so that the row keeps its pair and is marked again.
        const qsizetype k = anterior.indexOf(kSeparadorPar);
        const QString lote = k < 0 ? anterior : anterior.left(k),
                      serie = k < 0 ? QString() : anterior.mid(k + 1);
        // The row shows stock 0 and quantity 0 until the earlier quantities are put back below.
        g.AddItem(lote + QLatin1Char('\t') + serie + QStringLiteral("\t0\t0"));
    }
    // With no stock rows, no closing row is added and no quantity is spread; any earlier choices
    // added above remain.
    if (existencias.empty()) return;
    // The closing row has no lot, serial or stock; it is the row CompletaCantidades gives the rest
    // to.
    g.AddItem(QString());  // takes what the listed stock cannot cover

    if (Lotes.isEmpty()) {
        CompletaCantidades();
        return;
    }
    for (int r = 1; r < g.Rows(); ++r) {
        // Lotes and Series are parallel lists: the pair found at position k in Lotes gets the
        // quantity at position k in Series, as AceptaEleccion wrote them.
        const int k = CmnCptes().Busca_Lotes_Series(Lotes, ParDeFila(r));
        if (k > 0)
            g.SetTextMatrix(r, 3, NumeroCelda(gUtil().TextoADoble(CmnCptes().ExtraeSerieLote(Series, k))));
    }
}

void FrmCargaLotesySeries::VerificaExistenciasEnGrilla() {
    if (!EsConsultaDeSerieLote) return;
    FlexGrid& g = *MSFlexGrid1;
    if (!LotesExistentes.isEmpty()) {
        // What other lines of the document already take comes off the stock.
        const QStringList pares = Items(CmnCptes(), LotesExistentes);
        const QStringList cantidades = Items(CmnCptes(), SeriesExistentes);
        const QStringList filas = ParesDeGrilla(g, [this](int r) { return ParDeFila(r); });
        for (qsizetype i = 0; i < pares.size(); ++i) {
            PasaPorAlto([&] {
                // A pair that is not found gives index -1, which becomes row 0 and is skipped.
                const int fila = BuscaEnArray(filas, pares[i], 0) + 1;
                if (fila < 1) return;
                const double otras = i < cantidades.size() ? gUtil().TextoADoble(cantidades[i]) : 0;
                // A stock of 10 with 4 taken by other lines shows 6.
                g.SetTextMatrix(fila, 2, NumeroCelda(gUtil().TextoADoble(g.TextMatrix(fila, 2)) - otras));
            });
        }
    }
    if (!Lotes.isEmpty()) return;  // earlier choices were re-marked
    // Every quantity is set back to 0 before the spread. When Lotes is empty, this replaces the
    // spread that VerificaAnteriores made, now against stock already reduced by other lines.
    for (int r = 1; r < g.Rows(); ++r) PasaPorAlto([&] { g.SetTextMatrix(r, 3, QStringLiteral("0")); });
    // Cantidad is handed out over column 3 against the stock in column 2, with SumaFilas giving
    // the running total.
    PasaPorAlto([this] { CompletaCantidadPendiente(); });
}

void FrmCargaLotesySeries::CompletaCantidades() {
    FlexGrid& g = *MSFlexGrid1;
    // Cantidad 7 over stocks 5 and 4 gives 5 and 2, then stops. Rows after the stop keep their
    // text. Any row whose stock reads 0, not only the closing one, takes everything still pending.
    double pendiente = Cantidad;
    for (int r = 1; r < g.Rows(); ++r) {
        const double stock = gUtil().TextoADoble(g.TextMatrix(r, 2));
        double parte = std::min(stock, pendiente);
        if (stock == 0 && pendiente > 0) parte = pendiente;  // the closing blank row takes the rest
        pendiente -= parte;
        g.SetTextMatrix(r, 3, NumeroCelda(parte));
        if (pendiente <= 0) return;
    }
}

void FrmCargaLotesySeries::CompletaCantidadPendiente() {
    RepartePendiente(*MSFlexGrid1, 3, 2, Cantidad, [this] { return SumaFilas(-1); });
}

void FrmCargaLotesySeries::AjustaAnchoColumnas() {
    AjustaAnchos(*MSFlexGrid1, [this](int n) { return AnchoX(n); });
}

double FrmCargaLotesySeries::SumaFilas(int MenosCual) {
    // The quantity column is summed over the data rows, leaving out row MenosCual; -1 leaves out
    // none.
    double suma = 0;
    for (int r = 1; r < MSFlexGrid1->Rows(); ++r)
        if (r != MenosCual) suma += gUtil().TextoADoble(MSFlexGrid1->TextMatrix(r, 3));
    return suma;
}

bool FrmCargaLotesySeries::ValidaCantidadCantidadPedida() {
    bool igual = false;
    // If the step fails, `igual` stays false.
    RunStep([&] { igual = SumaIgualCantidad(SumaFilas(-1), Cantidad); },
            [](const VbError& e) {
                // Only a retry is acted on: any other answer reads as "not equal".
                return gConexion().ControlaError(e, 18, QString()) == 4 ? 4 : 3;
            });
    return igual;
}

void FrmCargaLotesySeries::CompletaTodoIgual() {
    FlexGrid& g = *MSFlexGrid1;
    QString v;
    // If reading the first row fails, `v` stays empty and the fill below changes nothing.
    PasaPorAlto([&] { v = g.TextMatrix(1, 1).trimmed(); });
    for (int r = 1; r < g.Rows(); ++r)
        PasaPorAlto([&] {
            // Only empty cells are filled; values typed on other rows stay.
            if (g.TextMatrix(r, 1).trimmed().isEmpty()) g.SetTextMatrix(r, 1, v);
        });
}

void FrmCargaLotesySeries::Toolbar1_ButtonClick(int Index) {
    FlexGrid& g = *MSFlexGrid1;
    if (Index != 1 && Index != 2) return;
    // Button 1 copies the current cell's trimmed text into every row below it in the same column,
    // and button 2 blanks them. From row 2 of 5, rows 3 and 4 change and the current cell does
    // not.
    const QString v = Index == 1 ? g.Text().trimmed() : QString();
    for (int r = g.Row() + 1; r < g.Rows(); ++r) g.SetTextMatrix(r, g.Col(), v);
}

void FrmCargaLotesySeries::CampoValida(CampoTexto& Texto) {
    RunStep(
        [&] {
            // The flag is cleared on each call, so an earlier error does not block a corrected
            // value.
            lHayErrorCelda = false;
            const QString texto = Texto.Text().trimmed();
            if (Texto.DataField.trimmed().compare(QLatin1String("Cantidad"), Qt::CaseInsensitive) == 0) {
                // Quantities are checked only in choice mode; in entry mode the quantity field is
                // passed over.
                if (EsConsultaDeSerieLote) CampoValidaCantidad(gUtil().TextoADoble(texto));
                return;
            }
            // A value given on the first row fills the empty rows below.
            if (MSFlexGrid1->Row() == 1) {
                // The typed text goes into the cell first, because CompletaTodoIgual reads row 1
                // from the grid.
                MSFlexGrid1->SetText(Texto.Text());
                CompletaTodoIgual();
            }
        },
        [](const VbError& e) { return gConexion().ControlaError(e, 18, QStringLiteral("CampoValida")); });
}

void FrmCargaLotesySeries::CampoValidaCantidad(double q) {
    const FlexGrid& g = *MSFlexGrid1;
    QString mensaje;
    if (q < 0) {
        mensaje = QStringLiteral("La Cantidad no puede ser Menor a Cero");
    } else if (q != std::nearbyint(q)) {
        mensaje = QStringLiteral("No Puede Informase Cantidades que no Sean Enteras");
    } else {
        // "Ignorar" stands in for the column the article does not use, so the stock test below can
        // tell a lot-only article apart.
        QString lote = g.TextMatrix(g.Row(), 0), serie = g.TextMatrix(g.Row(), 1);
        if (!EsSerieYLote) {
            if (EsLote)
                serie = QStringLiteral("Ignorar");
            else if (EsSerie)
                lote = QStringLiteral("Ignorar");
        }
        // The stock is read with the currency conversion. A stock of 5 against a quantity of 6
        // raises the message, but only for a lot-only row.
        const double stock = gUtil().TextoAMoneda(g.TextMatrix(g.Row(), 2));
        // Only an article kept by lot alone is held to the listed stock.
        if (q > stock && !lote.isEmpty() && EsIgual(serie, "ignorar"))
            mensaje = QStringLiteral("La Cantidad supera a la cantidad disponible en Stock");
    }
    if (mensaje.isEmpty()) return;
    // The flag is what HayErrorCampo reports and what CmdAceptar_Click checks before it goes on.
    lHayErrorCelda = true;
    MsgBox(mensaje, vbCritical | vbOKOnly, kTituloAviso);
}

QString FrmCargaLotesySeries::ListaDeColumna(int col) const {
    QString lista = QStringLiteral("|");
    for (int r = 1; r < MSFlexGrid1->Rows(); ++r) {
        const QString item = MSFlexGrid1->TextMatrix(r, col).trimmed();
        // Rows "A" and "" give "|A|-|".
        lista += (item.isEmpty() ? QStringLiteral("-") : item) + QLatin1Char('|');
    }
    // The whole list becomes empty when the token ExtraeToken takes from it with the pipe is
    // blank.
    return gUtil().ExtraeToken(lista, QStringLiteral("|")).trimmed().isEmpty() ? QString() : lista;
}

QString FrmCargaLotesySeries::ListaDePares() const {
    QString lista = QStringLiteral("|");
    // Pairs are listed as they are, with no "-" in place of empty parts, so each row keeps its
    // position to match the quantity list.
    for (int r = 1; r < MSFlexGrid1->Rows(); ++r) lista += ParDeFila(r) + QLatin1Char('|');
    return gUtil().ExtraeToken(lista, QStringLiteral("|")).trimmed().isEmpty() ? QString() : lista;
}

void FrmCargaLotesySeries::CmdAceptar_Click() {
    // A value still being typed counts: checked and stored as a navigation key would, first.
    if (editor_->Abierto()) {
        CampoValida(*TxtEdit);
        // On a bad value the editor stays open, the window stays shown, and the click does nothing
        // more.
        if (lHayErrorCelda) return;
        editor_->Devuelve();
    }
    // Errors in the accept step are answered by ControlaError; `Left` then reports that the step
    // was left, and the window stays open.
    ErrorAnswer respuesta([](const VbError& e) { return gConexion().ControlaError(e, 18, QString()); });
    bool acepta = false;
    respuesta.Step([&] {
        if (EsConsultaDeSerieLote)
            acepta = AceptaEleccion();
        else
            acepta = AceptaEntrada();
    });
    if (acepta && !respuesta.Left()) hide();
}

bool FrmCargaLotesySeries::AceptaEleccion() {
    // Over the requested amount, or under it with the window shown, the user is asked to adjust.
    // Under it while choosing without showing, the stock is reported short and acceptance fails.
    if (!ValidaCantidadCantidadPedida()) {
        const double s = SumaFilas(-1);
        const QString ajuste = QStringLiteral("\r\n¿Desea Ajustar la Cantidad Solicitada en el Formulario?");
        QString pregunta;
        if (s > Cantidad) {
            pregunta = QStringLiteral(
                "La suma de las cantidades Informadas, supera a la solicitada en el Formulario de Carga de "
                "Datos");
        } else if (!MostrarForm) {
            MsgBox(QStringLiteral("El Stock es Menor a la cantidad solicitada "), vbInformation,
                   kTituloPregunta);
            return false;
        } else {
            pregunta = QStringLiteral(
                "La suma de las cantidades Informadas, Es Menor a la solicitada en el Formulario de Carga de "
                "Datos");
        }
        if (MsgBox(pregunta + ajuste, vbYesNo | vbQuestion, kTituloPregunta) != vbYes) {
            // A "No" leaves Cantidad as it was and the acceptance fails.
            MsgBox(QStringLiteral("Debe Ajustar la suma de las cantidades a :") + NumeroCelda(Cantidad),
                   vbCritical, kTituloAviso);
            return false;
        }
        // A "Yes" makes the line's quantity the sum of the rows.
        Cantidad = s;
    }
    // Lotes gets the pairs and Series the quantities in the same row order, which is what
    // VerificaAnteriores reads back on the next call.
    Lotes = ListaDePares();
    Series = ListaDeColumna(3);
    return true;
}

bool FrmCargaLotesySeries::AceptaEntrada() {
    // Empty rows take the first row's value before any check, so a single serial given on row 1
    // covers every unit.
    CompletaTodoIgual();
    if (EsSerie && lFormatoSerieAsterisco) {
        for (int r = 1; r < MSFlexGrid1->Rows(); ++r) {
            const QString serie = MSFlexGrid1->TextMatrix(r, 1).trimmed();
            // Only non-empty serials are checked; one without '*' stops the acceptance.
            if (!serie.isEmpty() && !serie.contains(QLatin1Char('*'))) {
                MsgBox(
                    QStringLiteral("Segun configuracion del sistema, debe informar NRODESERIE * CANTIDAD \r\n"
                                   "Verifique la configuracion del sistema - Stock / Otros"),
                    vbOKOnly, QString());
                return false;
            }
        }
    }
    const QString lista = ListaDeColumna(1);
    Lotes.clear();
    Series.clear();
    // Only a lot-only article writes Lotes. Every other case writes Series, including lot and
    // serial together and sizes, whose lot flag CargaDatos cleared.
    if (!EsSerieYLote && EsLote)
        Lotes = lista;
    else
        Series = lista;
    return true;
}

}  // namespace qz
