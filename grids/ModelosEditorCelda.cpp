/*
 * Builds the in-cell editor profiles of four hosts. Each function starts from a default
 * PerfilEditorCelda and sets only what its host needs. Columns are keyed by grid column index to
 * an AjusteColumna made of data field, tag, maximum length and kind. The two dialog profiles
 * change their columns, last column and Enter moves with the mode flags passed in.
 */
#include "grids/ModelosEditorCelda.h"

namespace qz {

namespace {

// The tag stays optional, so nullopt and an empty QString remain distinct values, and the profiles
// pass both.
AjusteColumna Columna(const QString& dataField, std::optional<QString> tag, std::optional<int> maxLength,
                      TipoCampo tipo) {
    return {dataField, std::move(tag), maxLength, tipo};
}

// The dialogs' reset before every column: no column, 25 characters, no lookup.
AjusteColumna ReinicioDialogos() {
    return {QString(), QString(), 25, TipoCampo::Texto};
}

// This numeric quantity column, with empty tag and length 0, is shared by both dialogs.
AjusteColumna Cantidad() {
    return Columna(QStringLiteral("Cantidad"), QString(), 0, TipoCampo::Numero);
}

}  // namespace

PerfilEditorCelda PerfilDiarios() {
    PerfilEditorCelda p;
    p.nombreCaja = QStringLiteral("TxtEdit");
    // Only columns 0 to 3 get settings. Columns 4 to 9 appear only in the no-typing and no-lookup
    // sets below.
    p.columnas = {
        {0,
         Columna(QStringLiteral("IdTarea"), QStringLiteral("v_ta_tareas"), std::nullopt, TipoCampo::Texto)},
        {1, Columna(QStringLiteral("Descripcion"), std::nullopt, std::nullopt, TipoCampo::Texto)},
        {2, Columna(QStringLiteral("TiempoEstimado"), QString(), 5, TipoCampo::Hora)},
        {3, Columna(QStringLiteral("Observaciones"), QString(), 3500, TipoCampo::Texto)},
    };
    p.ajustesEn = kAjustesEnClick | kAjustesEnEnterCell | kAjustesEnKeyDownAntes | kAjustesEnGotFocus |
                  kAjustesEnCajaGotFocus;
    p.ajustesAlAbrir = AjustesAlAbrir::TrasMostrar;
    p.guardaControlActivo = true;
    // Columns 0 and 1 have settings but are barred from typing.
    p.columnasSinTecleo = {0, 1, 4, 5, 6, 7, 8, 9};
    p.columnasSinConsulta = {4, 5, 6, 7, 8, 9};
    p.filtroCaja = FiltroCaja::ColumnasMayoresA0;
    p.campoHoras = QStringLiteral("TiempoEstimado");
    p.enter.ultimaColumna = 3;
    p.enter.columnaFilaSiguiente = 2;
    p.enter.enUltimaFila = EnUltimaFila::AgregaFila;
    p.enter.saltos = {{0, 2}};
    p.enter.avance = Avance::Mas1;
    p.fallosOmitidos = {5};
    p.reportero = Reportero::ManejaError;
    p.teclaFinEnviaTab = true;
    return p;
}

PerfilEditorCelda PerfilProgramaMantenimiento() {
    PerfilEditorCelda p;
    p.nombreCaja = QStringLiteral("txtEdit3");
    // The reset length here is 0, where the dialogs reset to 25.
    p.reinicio = AjusteColumna{QString(), QString(), 0, TipoCampo::Texto};
    p.columnas = {
        {1, Columna(QStringLiteral("HsDesde"), std::nullopt, std::nullopt, TipoCampo::Numero)},
        {2, Columna(QStringLiteral("HsHasta"), std::nullopt, std::nullopt, TipoCampo::Numero)},
    };
    p.ajustesEn = kAjustesEnEnterCell | kAjustesEnKeyDownDespues | kAjustesEnGotFocus | kAjustesEnCajaChange;
    p.guardaControlActivo = true;
    p.filtraAntesDeAbrir = true;
    p.altoDeCelda = false;
    p.desplazaAlAbrir = true;
    p.abreConDobleClic = true;
    p.vaciaCajaOcultaEnEnterCell = true;
    p.colorAlCambiar = true;
    p.enter.ultimaColumna = 7;
    p.enter.columnaFilaSiguiente = 1;
    p.enter.enUltimaFila = EnUltimaFila::AgregaFila;
    p.enter.avance = Avance::Mas1;
    p.fallosOmitidos = {5};
    p.reportero = Reportero::ManejaError;
    p.atrapaFallosAlAbrir = true;
    p.teclaFinEnviaTab = true;
    p.teclasBorrarInsertar = true;
    return p;
}

PerfilEditorCelda PerfilLotesySeries(bool EsConsultaDeSerieLote, bool EsSerie, bool EsSerieYLote, int Cols) {
    PerfilEditorCelda p;
    // Columns are set only in query mode. Otherwise the map stays empty and only the reset
    // applies.
    p.reinicio = ReinicioDialogos();
    if (EsConsultaDeSerieLote) {
        p.columnas = {{2, Cantidad()}, {3, Cantidad()}};
        p.columnasSinTecleo = {0, 1, 2};
    }
    p.ajustesAlAbrir = AjustesAlAbrir::PrimeroDeTodo;
    p.filtroCaja = FiltroCaja::TodasLasColumnas;
    p.desplazaAlAbrir = true;
    // The last column: each rule overrides the one before.
    int ultima = 2;
    if (EsSerieYLote) ultima = 3;
    if (EsConsultaDeSerieLote) ultima = 3;
    if (EsSerie) ultima = 2;
    if (Cols == 2) ultima = 1;
    p.enter.ultimaColumna = ultima;
    p.enter.enUltimaFila = EnUltimaFila::IrColumna1;
    // Both flags can push, leaving {2, 3} in that order.
    if (EsSerieYLote) p.enter.columnasTrasUltima.push_back(2);
    if (EsConsultaDeSerieLote) p.enter.columnasTrasUltima.push_back(3);
    // Only the series-and-lot mode advances, and it stays within the grid.
    p.enter.avance = EsSerieYLote ? Avance::Mas1DentroDeLaGrilla : Avance::Ninguno;
    if (EsConsultaDeSerieLote) p.enter.columnasTrasOtra = {3};
    p.fallosOmitidos = {5, 30010};
    p.reportero = Reportero::ControlaError;
    return p;
}

PerfilEditorCelda PerfilLoteyPosicion(bool EsPosicionYLote) {
    PerfilEditorCelda p;
    p.reinicio = ReinicioDialogos();
    // The quantity column, 4, is the only one with settings. Columns 0 to 3 cannot be typed into.
    p.columnas = {{4, Cantidad()}};
    p.ajustesAlAbrir = AjustesAlAbrir::TrasPruebaColumna;
    p.columnasSinTecleo = {0, 1, 2, 3};
    p.filtroCaja = FiltroCaja::TodasLasColumnas;
    p.desplazaAlAbrir = true;
    p.enter.ultimaColumna = 4;
    p.enter.enUltimaFila = EnUltimaFila::FocoAceptar;
    // Both the extra column and the advance depend on position-and-lot mode. Otherwise the list
    // stays empty and there is no advance.
    if (EsPosicionYLote) p.enter.columnasTrasUltima = {4};
    p.enter.avance = EsPosicionYLote ? Avance::Mas1 : Avance::Ninguno;
    p.fallosOmitidos = {5};
    p.reportero = Reportero::ControlaError;
    return p;
}

}  // namespace qz
