/*
 * Defines the process-wide settings that the header declares, each with its starting value: false,
 * zero or an empty QString until the configuration load overwrites it. Nothing in this file resets
 * them, so a second load leaves any value it does not write as the first load set it. Both groups
 * start the same way.
 */
#include "startup/AjustesGlobales.h"

namespace qz {

bool gMostrarStockenConsultas = false;
QString gTituloClientes;
QString gTituloProveedores;
bool gExigeClaveConsultaLikeArticulos = false;
QString gCantidadDecimales;
bool gUsaStockUdKg = false;
QString gUNegocio;
QString gUnidadMedidaM3;
QString gUnidadMedidaBL;
QString gUnidadMedidaKG;
int16_t gPeriodo = 0;
bool gRazonSocialPorUneg = false;
bool gMaderera = false;
QString gMadTiras;
bool gUtilizarFechaDia = false;
bool gAsignacionAutomaticaDeLoteING = false;

bool gUsaConsultaLike = false;
bool gConfidencialidad = false;
bool gUsaMultilesMonedas = false;
bool gUsaFacturaProforma = false;
bool gUsaCCosto = false;
bool gBloqueoActivo = false;
bool gValidaCodigoBarra = false;
bool gModuloOrdenDeTrabajo = false;
bool gVModificaCPrecio = false;
bool gCModificaCPrecio = false;
bool gPideClaveStockNeg = false;
bool gPideClaveMarkUpBase = false;
bool gPideClaveLimiteCredito = false;
QString gMadP2;
QString gMadML;
QString gMadM2;
QString gMadHojas;
QString gMadMLP2;
QString gMadM2P2;
QString gMadMLM2;
QString gCuentaCtroDist;
double gMaxDto = 0;
double gMaxDtoProforma = 0;
int16_t gCondIvaEmpresa = 0;
QString gTopDefault;
QString gArchivoDocTareas;

}  // namespace qz
