#pragma once
// The settings that the configuration load copies from TA_CONFIGURACION and
// from the user's row of TA_USUARIOS. They live as long as the process; each
// load overwrites them and nothing resets them first.
#include <QString>
#include <cstdint>

namespace qz {

// Read by other parts of the program.
extern bool gMostrarStockenConsultas;
extern QString gTituloClientes;
extern QString gTituloProveedores;
extern bool gExigeClaveConsultaLikeArticulos;
extern QString gCantidadDecimales;
extern bool gUsaStockUdKg;
extern QString gUNegocio;
extern QString gUnidadMedidaM3;
extern QString gUnidadMedidaBL;
extern QString gUnidadMedidaKG;
extern int16_t gPeriodo;
extern bool gRazonSocialPorUneg;
extern bool gMaderera;
extern QString gMadTiras;
extern bool gUtilizarFechaDia;
extern bool gAsignacionAutomaticaDeLoteING;

// Loaded all the same for the suite's other programs.
extern bool gUsaConsultaLike;
extern bool gConfidencialidad;
extern bool gUsaMultilesMonedas;
extern bool gUsaFacturaProforma;
extern bool gUsaCCosto;
extern bool gBloqueoActivo;
extern bool gValidaCodigoBarra;
extern bool gModuloOrdenDeTrabajo;
extern bool gVModificaCPrecio;
extern bool gCModificaCPrecio;
extern bool gPideClaveStockNeg;
extern bool gPideClaveMarkUpBase;
extern bool gPideClaveLimiteCredito;
extern QString gMadP2;
extern QString gMadML;
extern QString gMadM2;
extern QString gMadHojas;
extern QString gMadMLP2;
extern QString gMadM2P2;
extern QString gMadMLM2;
extern QString gCuentaCtroDist;
extern double gMaxDto;  // currency: four decimals
extern double gMaxDtoProforma;
extern int16_t gCondIvaEmpresa;
extern QString gTopDefault;
extern QString gArchivoDocTareas;

}  // namespace qz
