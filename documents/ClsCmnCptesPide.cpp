// The engine's questions about one document line: the series, lots or sizes
// of an incoming line, the lots and serial numbers an outgoing line takes
// from stock, and the storage positions and lots of a line. Each drives one
// of the shared dialogs and always unloads it, so the next question never
// inherits the variables, grid or results of the last one.
#include <QLabel>

#include "documents/ClsCmnCptes.h"
#include "documents/FrmCargaLotesySeries.h"
#include "documents/FrmLoteyPosicion.h"
#include "documents/GrillaTextos.h"
#include "documents/astInterno.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/Textos.h"
#include "startup/Configuracion.h"

namespace qz {

namespace {

// Unloads the shared dialog when the question ends, whichever way it ends.
template <class Dialogo>
struct DescargaAlSalir {
    DescargaAlSalir() = default;
    DescargaAlSalir(const DescargaAlSalir&) = delete;
    DescargaAlSalir& operator=(const DescargaAlSalir&) = delete;
    ~DescargaAlSalir() { Dialogo::Descarga(); }
};

// The shared dialog, loaded by the step that opens it; none when that step failed.
template <class Dialogo>
Dialogo* AbreDialogo(ErrorAnswer& pasos) {
    Dialogo* f = nullptr;
    pasos.Step([&] { f = &Dialogo::Instancia(); });
    return f;
}

// One more line's pipe string: its leading "|" goes once the list holds something.
void AgregaLinea(QString& lista, const QString& linea) {
    lista += lista.isEmpty() ? linea : linea.mid(1);
}

}  // namespace

void ClsCmnCptes::PideSerieLote(const QString& Articulo, double Cantidad, const QString& SerieAnt,
                                const QString& LoteAnt, QString& SerieNvo, QString& LoteNvo, bool Serie,
                                bool Lote, bool Talle) {
    if (Cantidad == 0) {
        SerieNvo.clear();
        LoteNvo.clear();
        return;
    }
    ErrorAnswer pasos(ast::Reportero(QStringLiteral("PideSerieLote")));
    DescargaAlSalir<FrmCargaLotesySeries> descarga;
    FrmCargaLotesySeries* f = AbreDialogo<FrmCargaLotesySeries>(pasos);
    if (!f) return;
    // The choice flag, Deposito and MostrarForm stay as loaded: entry mode.
    pasos.Step([&] {
        f->Cantidad = Cantidad;
        f->EsSerie = Serie;
        f->EsLote = Lote;
        f->EsTalle = Talle;
        f->Articulo = Articulo;
        f->SeriesAnteriores = SerieAnt;
        f->LotesAnteriores = LoteAnt;
    });
    pasos.Step([&] { f->CargaDatos(); });
    pasos.Step([&] { f->lblArticulo->setText(Articulo); });
    pasos.Step([&] { Dialogs().ShowModal(*f); });
    pasos.Step([&] {
        SerieNvo = f->Series.trimmed();
        LoteNvo = f->Lotes.trimmed();
    });
}

void ClsCmnCptes::PideSerieLote_Salidas(const GrillaTextos& Grilla, const QString& Articulo,
                                        const QString& Descripcion, double& Cantidad,
                                        const QString& SeriesLoteAnt, const QString& CantidadANT,
                                        QString& SeriesLoteNvo, QString& CantidadesNvo, bool Lote, bool Serie,
                                        bool Talle, QString* Deposito, bool MostrarForm) {
    QString depositoPropio;
    QString& deposito = Deposito ? *Deposito : depositoPropio;
    ErrorAnswer pasos(ast::Reportero(QStringLiteral("PideSerieLote_Salidas")));
    pasos.Step([&] {
        if (deposito.isEmpty()) deposito = Cfg(QStringLiteral("DepositoDefault"));
    });
    if (pasos.Left() || Cantidad == 0) return;
    DescargaAlSalir<FrmCargaLotesySeries> descarga;
    FrmCargaLotesySeries* f = AbreDialogo<FrmCargaLotesySeries>(pasos);
    if (!f) return;
    pasos.Step([&] {
        f->Cantidad = Cantidad;
        f->Articulo = Articulo;
        f->EsConsultaDeSerieLote = true;
        f->EsLote = Lote;
        f->EsSerie = Serie;
        f->EsTalle = Talle;
        f->Deposito = gUtil().FormatoCodigo(deposito.trimmed(), 4);
        // The earlier choice goes in as the dialog's results, to be re-marked.
        f->Lotes = SeriesLoteAnt;
        f->Series = CantidadANT;
    });
    QString pares, cantidades;
    pasos.Step([&] { CuentaLotesEnGrilla(Grilla, Articulo, pares, cantidades); });
    pasos.Step([&] {
        f->LotesExistentes = pares;
        f->SeriesExistentes = cantidades;
    });
    pasos.Step([&] { f->CargaDatos(); });
    pasos.Step([&] { f->lblArticulo->setText(Articulo + QStringLiteral(" - ") + Descripcion); });
    pasos.Step([&] { f->MostrarForm = MostrarForm; });
    pasos.Step([&] {
        if (MostrarForm)
            Dialogs().ShowModal(*f);
        else
            f->CmdAceptar_Click();  // accepts the spread quantities, or says the stock falls short
    });
    pasos.Step([&] {
        SeriesLoteNvo = f->Lotes;
        CantidadesNvo = f->Series;
        Cantidad = f->Cantidad;
    });
}

void ClsCmnCptes::CuentaLotesEnGrilla(const GrillaTextos& Grilla, const QString& Articulo,
                                      QString& LotesEnGrid, QString& CantidadesEnGrid) const {
    LotesEnGrid.clear();
    CantidadesEnGrid.clear();
    const std::int32_t filas = Grilla.Rows();
    for (std::int32_t i = 1; i < filas; ++i) {
        if (!EsIgual(Grilla.TextMatrix(i, 0), Articulo)) continue;
        AgregaLinea(LotesEnGrid, Grilla.TextMatrix(i, 21));
        AgregaLinea(CantidadesEnGrid, Grilla.TextMatrix(i, 22));
    }
}

void ClsCmnCptes::PidePosicionLote(const QString& Articulo, const QString& IdUnidad, double Cantidad,
                                   const QString& Deposito, const QString& PosicionAnt,
                                   const QString& LoteAnt, QString& PosicionNVO, QString& LoteNvo,
                                   bool Posicion, bool Lote) {
    if (Cantidad == 0) {
        PosicionNVO.clear();
        LoteNvo.clear();
        return;
    }
    ErrorAnswer pasos(ast::Reportero(QStringLiteral("PidePosicionLote")));
    DescargaAlSalir<FrmLoteyPosicion> descarga;
    FrmLoteyPosicion* f = AbreDialogo<FrmLoteyPosicion>(pasos);
    if (!f) return;
    // MostrarForm stays False: a total below the quantity is refused, not offered for adjustment.
    pasos.Step([&] {
        f->Cantidad1 = Cantidad;
        f->EsConsultaDePosicionLote = !PosicionAnt.isEmpty() || !LoteAnt.isEmpty();
        f->EsPosicion = Posicion;
        f->EsLote = Lote;
        f->IUNIDAD = IdUnidad;
        f->Articulo = Articulo;
        f->Deposito = Deposito;
        f->PosicionesAnteriores = PosicionAnt;
        f->LotesAnteriores = LoteAnt;
    });
    pasos.Step([&] { f->CargaDatos(); });
    pasos.Step([&] { f->lblArticulo->setText(Articulo); });
    pasos.Step([&] { Dialogs().ShowModal(*f); });
    pasos.Step([&] {
        PosicionNVO = f->Posiciones.trimmed();
        LoteNvo = f->Lotes.trimmed();
    });
}

}  // namespace qz
