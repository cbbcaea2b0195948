// The positions and lots dialog's work on its grid: the set-up by mode, the
// stock rows and the row of stock without position, the re-marking of
// earlier choices or the proposal, the cell check, the toolbar commands and
// the accept step with its result lists.
#include <QLabel>

#include "documents/CantidadesGrilla.h"
#include "documents/ClsCmnCptes.h"
#include "documents/FrmLoteyPosicion.h"
#include "documents/NumeroCelda.h"
#include "documents/Stock.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "startup/Formatos.h"

namespace qz {

void FrmLoteyPosicion::CargaDatos() {
    // Each step's failure is passed over and the next one runs.
    PasaPorAlto([this] { EsPosicionYLote = EsPosicion && EsLote; });
    PasaPorAlto([this] {
        Carga();
        const QString deposito = QStringLiteral(" (Deposito: ") + Deposito + QLatin1Char(')');
        if (EsPosicionYLote)
            setWindowTitle(QStringLiteral("Posiciones y Lotes") + deposito);
        else if (EsPosicion)
            setWindowTitle(QStringLiteral("Posiciones") + deposito);
        else if (EsLote)
            setWindowTitle(QStringLiteral("Números de Lote") + deposito);
    });
    PasaPorAlto([this] { lblArticulo->setText(TipoNombrePropio(ArticuloDescripcion)); });
    // Both calls share one step, so if the grid's set-up fails, no rows are added to a half-built
    // grid.
    PasaPorAlto([this] {
        InicializaGrid();
        VerificaAnteriores();
    });
    PasaPorAlto([this] {
        // The cursor starts on the quantity of the last row, where Enter moves on to the accept
        // button.
        MSFlexGrid1->SetRow(MSFlexGrid1->Rows() - 1);
        MSFlexGrid1->SetCol(4);
    });
    PasaPorAlto([this] { AjustaAnchoColumnas(); });
}

void FrmLoteyPosicion::InicializaGrid() {
    FlexGrid& g = *MSFlexGrid1;
    g.Clear();
    g.SetCols(5);
    // The lots-only mode returns before SetRows(1), so it neither resets the rows nor writes any
    // titles.
    if (!EsPosicion) return;  // the lots-only mode keeps a headerless grid
    const char* titulos[] = {"POSICION", "LOTE", "UNIDAD", "DISPONIBLE", "CANT."};
    for (int c = 0; c < 5; ++c)
        if (c != 1 || EsPosicionYLote) g.SetTextMatrix(0, c, QString::fromLatin1(titulos[c]));
    g.SetRows(1);
    g.SetColAlignment(0, 3);
    g.SetColAlignment(1, 3);
    if (!EsPosicionYLote) g.SetColWidth(1, 0);
}

void FrmLoteyPosicion::VerificaAnteriores() {
    // filaDeposito_ is reset before any rows are added, so a row number left by an earlier load is
    // never reused. With earlier choices, those choices are re-marked and nothing is proposed.
    // Otherwise the pending quantity is proposed, and the lots-only mode adds no rows.
    filaDeposito_ = 0;
    if (EsConsultaDePosicionLote) {
        AgregaFilasStock(EsPosicionYLote);
        AgregaFilaDeposito();
        RemarcaAnteriores(EsPosicionYLote);
        return;
    }
    if (!EsPosicion) return;
    AgregaFilasStock(EsPosicionYLote);
    AgregaFilaDeposito();
    CompletaCantidadPendiente();
}

void FrmLoteyPosicion::AgregaFilasStock(bool conLote) {
    FlexGrid& g = *MSFlexGrid1;
    for (const SaldoPosicion& s : existencias_.SaldosPorPosicion(Deposito, Articulo, conLote)) {
        // Each balance becomes one row, appended after the title row and after the rows added
        // before it.
        const int r = g.Rows();
        g.SetRows(r + 1);
        g.SetTextMatrix(r, 0, s.posicion.trimmed());
        if (conLote) g.SetTextMatrix(r, 1, s.lote.trimmed());
        g.SetTextMatrix(r, 2, IUNIDAD);
        const QString base = gUtil().FormatoCodigo(s.unidadBase, 4);
        // The available quantity is converted from the balance's base unit into IUNIDAD, the unit
        // shown in column 2.
        g.SetTextMatrix(r, 3, NumeroCelda(stock::CantidadEnUdDestino(Articulo, base, s.disponible, IUNIDAD)));
        // With lots, the quantity starts at "0"; without lots it stays empty until it is proposed
        // or re-marked.
        if (conLote) g.SetTextMatrix(r, 4, QStringLiteral("0"));
    }
}

void FrmLoteyPosicion::AgregaFilaDeposito() {
    const std::optional<double> saldo = existencias_.SaldoSinPosicion(Deposito, Articulo);
    // When there is no such balance, no row is added and filaDeposito_ stays 0. Row 0 is the title
    // row, so later steps read 0 as "no such row".
    if (saldo) {
        FlexGrid& g = *MSFlexGrid1;
        filaDeposito_ = g.Rows();
        g.SetRows(filaDeposito_ + 1);
        // Stock without position is shown as stored, in its own unit.
        g.SetTextMatrix(filaDeposito_, 0, QStringLiteral("DEPOSITO ") + Deposito);
        g.SetTextMatrix(filaDeposito_, 3, NumeroCelda(*saldo));
        g.SetTextMatrix(filaDeposito_, 4, QStringLiteral("0"));
        // Column 0 is widened to fit this label, with three spaces of margin.
        g.SetColWidth(0, AnchoTexto(QStringLiteral("   DEPOSITO ") + Deposito));
    }
}

void FrmLoteyPosicion::RemarcaAnteriores(bool conLote) {
    QStringList P, Q, L;
    Cuenta_Series_Y_Lotes(P, Q, L);
    FlexGrid& g = *MSFlexGrid1;
    // An earlier position with an empty name stands for the stock without position; its quantity
    // is dropped when that row is absent.
    for (qsizetype i = 0; i < P.size(); ++i) {
        const QString q = i < Q.size() ? Q[i] : QString();
        if (P[i].isEmpty()) {
            if (filaDeposito_ > 0) g.SetTextMatrix(filaDeposito_, 4, q);
            continue;
        }
        // The match is case-insensitive, on column 0 and also on column 1 when lots are shown.
        // Only the first matching row takes the quantity, and a position missing from the grid is
        // dropped.
        for (int r = 1; r < g.Rows(); ++r) {
            if (r == filaDeposito_) continue;
            if (P[i].compare(g.TextMatrix(r, 0), Qt::CaseInsensitive) != 0) continue;
            if (conLote &&
                (i < L.size() ? L[i] : QString()).compare(g.TextMatrix(r, 1), Qt::CaseInsensitive) != 0)
                continue;
            g.SetTextMatrix(r, 4, q);
            break;
        }
    }
}

void FrmLoteyPosicion::Cuenta_Series_Y_Lotes(QStringList& P, QStringList& Q, QStringList& L) {
    ErrorAnswer respuesta([](const VbError& e) {
        return gConexion().ControlaError(e, 18, QStringLiteral("Cuenta_Series_Y_Lotes%"));
    });
    // For example, "|A1*5|*2|" splits into "", "A1*5", "*2" and "", so i runs over 1 and 2, giving
    // P = A1 and "" and Q = 5 and 2. "|A1*5" yields nothing, because no bar follows A1*5.
    const QStringList items = PosicionesAnteriores.split(QLatin1Char('|'));
    // An item counts only when a bar follows it.
    for (qsizetype i = 1; i + 1 < items.size() && !respuesta.Left(); ++i) {
        respuesta.Step([&] {
            const qsizetype k = items[i].indexOf(QLatin1Char('*'));
            // An item without '*' raises error 5 through ControlaError. Once respuesta has left,
            // neither the later items nor the lots are read.
            if (k < 0) throw VbError(5, QStringLiteral("Posicion sin cantidad: ") + items[i]);
            P << items[i].left(k).trimmed();
            Q << items[i].mid(k + 1);
        });
    }
    // The lots go into L, which is paired with P by index.
    if (!respuesta.Left()) respuesta.Step([&] { CmnCptes().DescomponeSerieLote(LotesAnteriores, L); });
}

void FrmLoteyPosicion::CompletaCantidadPendiente() {
    // Column 4 is the quantity column, column 3 the available stock and Cantidad1 the target.
    // RepartePendiente reads the running total through SumaFilas.
    RepartePendiente(*MSFlexGrid1, 4, 3, Cantidad1, [this] { return SumaFilas(-1); });
}

void FrmLoteyPosicion::AjustaAnchoColumnas() {
    // Widths are measured as n 'X' characters in the window's font and rounded, so AjustaAnchos
    // can work in character counts.
    AjustaAnchos(*MSFlexGrid1,
                 [this](int n) { return std::round(AnchoTexto(QString(n, QLatin1Char('X')))); });
}

// MenosCual leaves out one row, and -1 leaves out none, because data rows start at 1. With
// quantities 5, 3 and 2 and MenosCual 2, the result is 7. A failure that leaves returns 0.
double FrmLoteyPosicion::SumaFilas(int MenosCual) {
    double suma = 0;
    ErrorAnswer respuesta(
        [](const VbError& e) { return gConexion().ControlaError(e, 18, QStringLiteral("SumaFilas#")); });
    for (int r = 1; r < MSFlexGrid1->Rows() && !respuesta.Left(); ++r)
        respuesta.Step([&] {
            if (r != MenosCual) suma += gUtil().TextoADoble(MSFlexGrid1->TextMatrix(r, 4));
        });
    return respuesta.Left() ? 0 : suma;
}

bool FrmLoteyPosicion::ValidaCantidadCantidadPedida() {
    bool igual = false;
    // A failure leaves igual false, so the quantities count as unequal.
    RunStep([&] { igual = SumaIgualCantidad(SumaFilas(-1), Cantidad1); },
            [](const VbError& e) {
                // Only a retry is acted on: any other answer reads as "not equal".
                return gConexion().ControlaError(e, 18, QString()) == 4 ? 4 : 3;
            });
    return igual;
}

void FrmLoteyPosicion::CompletaTodoIgual() {
    FlexGrid& g = *MSFlexGrid1;
    QString v;
    // The unit of row 1 is copied into every row whose unit is empty; rows that already hold a
    // unit keep it.
    PasaPorAlto([&] { v = g.TextMatrix(1, 2).trimmed(); });
    for (int r = 1; r < g.Rows(); ++r)
        PasaPorAlto([&] {
            if (g.TextMatrix(r, 2).trimmed().isEmpty()) g.SetTextMatrix(r, 2, v);
        });
}

void FrmLoteyPosicion::Toolbar1_ButtonClick(int Index) {
    FlexGrid& g = *MSFlexGrid1;
    if (Index == 3) {
        // Button 3 zeros every quantity before proposing again, so earlier entries do not reduce
        // the pending amount.
        for (int r = 1; r < g.Rows(); ++r) g.SetTextMatrix(r, 4, QStringLiteral("0"));
        CompletaCantidadPendiente();
        g.SetRow(g.Rows() - 1);
        g.SetCol(4);
        return;
    }
    // Buttons 1 and 2 act only on the quantity column, and only on the rows below the current one.
    // For example, if row 2 holds "4" in a grid of 5 rows, rows 3 and 4 get "4".
    if ((Index != 1 && Index != 2) || g.Col() != 4) return;
    const QString v = Index == 1 ? g.TextMatrix(g.Row(), 4).trimmed() : QStringLiteral("0");
    for (int r = g.Row() + 1; r < g.Rows(); ++r) g.SetTextMatrix(r, 4, v);
}

void FrmLoteyPosicion::CampoValida(CampoTexto& Texto) {
    // The flag is cleared first, so an error from an earlier cell cannot block this one; the
    // editor reads it through HayErrorCampo.
    lHayErrorCelda = false;
    ErrorAnswer respuesta(
        [](const VbError& e) { return gConexion().ControlaError(e, 18, QStringLiteral("CampoValida")); });
    QString v, campo, mensaje;
    respuesta.Step([&] {
        v = Texto.Text().trimmed();
        campo = Texto.DataField.trimmed();
    });
    if (respuesta.Left()) return;
    if (campo.compare(QLatin1String("Cantidad"), Qt::CaseInsensitive) != 0) {
        respuesta.Step([&] {
            // For any other field, only an edit on row 1 is written and then spread to the empty
            // units.
            if (MSFlexGrid1->Row() != 1) return;
            MSFlexGrid1->SetText(v);
            CompletaTodoIgual();
        });
        return;
    }
    respuesta.Step([&] {
        // For example, with 10 available in column 3, typing 12 is refused, and so is any negative
        // quantity.
        if (gUtil().TextoADoble(v) < 0)
            mensaje = QStringLiteral("La Cantidad no puede ser Menor a Cero");
        else if (NumeroEstricto(v) > gUtil().TextoADoble(MSFlexGrid1->TextMatrix(MSFlexGrid1->Row(), 3)))
            mensaje = QStringLiteral("No hay disponible para esa posicion");
    });
    // A failure while checking sets no error flag, so the value passes.
    if (respuesta.Left() || mensaje.isEmpty()) return;
    MsgBox(mensaje, vbCritical | vbOKOnly, kTituloAviso);
    lHayErrorCelda = true;
}

QString FrmLoteyPosicion::Lista(bool lote) const {
    const FlexGrid& g = *MSFlexGrid1;
    // The list always starts with a bar. For example, A1 with 5, the stock without position with 2
    // and A2 with 0 give "|A1*5|*2|", the form that Cuenta_Series_Y_Lotes reads back. The lot list
    // of the same rows is "|L1||", and it is "|" when nothing is chosen.
    QString lista = QStringLiteral("|");
    for (int r = 1; r < g.Rows(); ++r) {
        const QString q = g.TextMatrix(r, 4).trimmed();
        if (q.isEmpty() || q == QLatin1String("0")) continue;
        // The row of stock without position hands back no position and no lot.
        const QString item = r == filaDeposito_ ? QString() : g.TextMatrix(r, lote ? 1 : 0).trimmed();
        lista += lote ? item + QLatin1Char('|') : item + QLatin1Char('*') + q + QLatin1Char('|');
    }
    return lista;
}

void FrmLoteyPosicion::CmdAceptar_Click() {
    // A quantity still being typed counts: checked and stored as a navigation key would, first.
    if (editor_->Abierto()) {
        CampoValida(*TxtEdit);
        // A refused cell stops the accept step and leaves the window open.
        if (lHayErrorCelda) return;
        editor_->Devuelve();
    }
    if (!ValidaCantidadCantidadPedida()) {
        const double s = SumaFilas(-1);
        QString pregunta;
        // A sum over Cantidad1 always asks the question. A smaller sum asks only when MostrarForm
        // is set; otherwise the user is told and the window stays open.
        if (s > Cantidad1) {
            pregunta = QStringLiteral(
                "La suma de las cantidades Informadas, supera a la solicitada en el Formulario de Carga de "
                "Datos");
        } else if (!MostrarForm) {
            MsgBox(QStringLiteral("La suma de cantidades informadas es Menor a la cantidad solicitada "),
                   vbInformation, kTituloPregunta);
            return;
        } else {
            pregunta = QStringLiteral(
                "La suma de las cantidades Informadas, Es Menor a la solicitada en el Formulario de Carga de "
                "Datos");
        }
        if (MsgBox(pregunta + QStringLiteral("\r\n¿Desea Ajustar la Cantidad Solicitada en el Formulario?"),
                   vbYesNo | vbQuestion, kTituloPregunta) != vbYes) {
            MsgBox(QStringLiteral("Debe Ajustar la suma de las cantidades a :") + NumeroCelda(Cantidad1),
                   vbCritical, kTituloAviso);
            return;
        }
        // On Yes, Cantidad1 takes the sum. For example, a requested 10 with 12 entered leaves
        // Cantidad1 at 12 for the caller.
        Cantidad1 = SumaFilas(-1);
    }
    // Each list is written only in its own mode: Lotes only in the positions and lots mode, never
    // in the lots-only mode.
    if (EsPosicion) Posiciones = Lista(false);
    if (EsPosicionYLote) Lotes = Lista(true);
    hide();
}

}  // namespace qz
