/*
 * Shows the rows of a table or of an SQL text in a modal data grid window under the caller's
 * title. A trimmed text with no blank is taken as a table name. gVisorConsultas returns one shared
 * viewer, created on first use.
 */
#include "grids/ClsVisorConsultas.h"

#include <memory>

#include "grids/frmPlanillaDatos.h"
#include "platform/controls/QtDialogService.h"
#include "platform/services/TablasAlmacen.h"

namespace qz {

void ClsVisorConsultas::MostrarConsulta(const QString& Consulta, const QString&, const QString& Titulo,
                                        const QString&) {
    const QString texto = Consulta.trimmed();
    // Example: "CLIENTES" is read as a table, while "SELECT * FROM X" is used as the statement
    // itself.
    const bool esTabla = !texto.contains(QLatin1Char(' '));
    const auto ventana = std::make_unique<frmPlanillaDatos>();
    ventana->SQL = esTabla ? SentenciaTabla(texto) : texto;
    ventana->PrimaryKey = QStringLiteral("ID");
    ventana->setWindowTitle(Titulo);
    ventana->Form_Load();
    ShowModal(*ventana);
}

ClsVisorConsultas& gVisorConsultas() {
    static ClsVisorConsultas visor;
    return visor;
}

}  // namespace qz
