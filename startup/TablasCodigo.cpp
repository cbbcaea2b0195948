/*
 * Maps a table name to the description, key and extra columns a lookup uses, trying three rule
 * sets in a fixed order: named code tables, named master tables, then name prefixes.
 * ObtieneCamposConsulta applies those rules and can run the search dialog over the result.
 * ExisteRegistro builds a keyed statement from a type code, converts it for the connection, opens
 * it and reports whether it has a row. Each of its steps goes through ErrorAnswer, so a failing
 * step is answered by the reporter it is given. ObtieneCuenta searches MA_CUENTAS by one code
 * column, falls back to the other, and then either hands the open recordset back or closes it.
 */
#include "startup/TablasCodigo.h"

#include <initializer_list>

#include "platform/services/ClsConexion.h"
#include "platform/services/ClsConsultas.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/LiteralesSQL.h"
#include "platform/services/TablasAlmacen.h"
#include "platform/services/Textos.h"
#include "startup/Formatos.h"

namespace qz {
namespace {

// Case-insensitive prefix test, used only by the prefix rules.
bool Empieza(const QString& tabla, const char* prefijo) {
    return tabla.startsWith(QLatin1String(prefijo), Qt::CaseInsensitive);
}

// "ID" and the rest of the name, without a final S; the letters stay as passed.
QString IdSinS(const QString& resto) {
    // Only one final S is dropped: "Bancos" gives "IDBanco", "Unidad" gives "IDUnidad", and
    // "TITULOs" gives "IDTITULO".
    return QStringLiteral("ID") +
           (resto.endsWith(QLatin1Char('s'), Qt::CaseInsensitive) ? resto.chopped(1) : resto);
}

CamposConsulta Campos(const QString& descripcion, const QString& clave, const QString& extra = QString()) {
    return {descripcion, clave, extra};
}

// Code tables named one by one; the first list that names the table wins, and none of these rules
// sets an extra column, so it comes back empty.
std::optional<CamposConsulta> ReglaTablaDeCodigos(const QString& t) {
    if (EsUno(t, {"V_TA_RETENCIONES"})) return Campos("Descripcion", "IdRetencion");
    if (EsUno(t, {"V_TA_Cpte"})) return Campos("Descripcion", t);
    if (EsUno(t, {"V_TA_Bancos", "V_TA_MotivoVta", "V_TA_MotivoCpra", "V_TA_Deposito", "V_TA_Tecnicos",
                  "V_TA_Tareas", "V_TA_Unidad", "V_TA_TipoArticulo", "V_TA_Rubros", "V_TA_MotivoStock",
                  "V_TA_CPRA_VTA", "V_TA_CATEGORIA", "V_TA_DESTINO", "V_TA_ORIGEN"})) {
        // For most tables the key comes from the name after "V_TA_": "V_TA_Rubros" gives "Rubros"
        // and then "IDRubro". Two tables have keys that do not follow the name.
        const QString clave = EsUno(t, {"V_TA_CPRA_VTA"})       ? QStringLiteral("IDCOND_CPRA_VTA")
                              : EsUno(t, {"V_TA_TipoArticulo"}) ? QStringLiteral("IDTIPO")
                                                                : IdSinS(t.mid(5));
        return Campos(EsUno(t, {"V_TA_Tecnicos"}) ? "NOMBRE" : "DESCRIPCION", clave);
    }
    if (EsUno(t, {"P_TA_NIVELESTUDIO", "P_TA_CONOCIMIENTOS", "P_TA_Categorizacion", "P_TA_CentroMedico",
                  "P_TA_FormasDePago", "P_MA_Empresas", "P_TA_ZONARESIDENCIA", "P_TA_ObraSocial",
                  "P_TA_MotivoEgreso", "P_TA_Grupos", "P_TA_EstadoBusqueda", "P_TA_Areas", "P_TA_IDIOMAS",
                  "P_TA_TITULOs", "P_TA_ESTADOPOSTULANTE", "P_TA_Parentesco", "P_TA_EstadoCivil"})) {
        // P_TA_Areas keeps its S ("IDAreas"), while the rest drop it: "P_MA_Empresas" gives
        // "IDEmpresa".
        const QString clave = EsUno(t, {"P_TA_Areas"}) ? QStringLiteral("ID") + t.mid(5) : IdSinS(t.mid(5));
        return Campos(EsUno(t, {"P_MA_Empresas"}) ? "NombreEmpresa" : "Descripcion", clave);
    }
    if (EsUno(t, {"P_SINDICATOS"})) return Campos("Descripcion", "IdSindicato");
    // The S is kept here as well: the key is "IDFunciones".
    if (EsUno(t, {"P_TA_Funciones"})) return Campos("DESCRIPCION", QStringLiteral("ID") + t.mid(5));
    // Unprefixed code tables cut three characters: "TA_Rubros" gives "IDRubro".
    if (EsUno(t, {"TA_Categoria", "TA_Deposito", "TA_MotivoStock", "TA_TipoArticulo", "TA_Rubros"}))
        return Campos("DESCRIPCION",
                      EsUno(t, {"TA_TipoArticulo"}) ? QStringLiteral("IDTIPO") : IdSinS(t.mid(3)));
    return std::nullopt;
}

// Tables that need their own triple. These rules must run before the prefix rules, because many of
// the names here would otherwise match "TA_" or "MA_".
std::optional<CamposConsulta> ReglaMaestro(const QString& t) {
    if (EsUno(t, {"P_MA_Clientes"})) return Campos("RAZON_SOCIAL", "IDCLIENTE");
    if (EsUno(t, {"TA_Cpte"})) return Campos("DESCRIPCION", "CODIGO", "DESCRIPCION");
    // "V_MA_ARTICULOS" gives "ARTICULOS" and then "IDARTICULO"; the next rule reaches the same key
    // by cutting three characters instead of five.
    if (EsUno(t, {"V_MA_ARTICULOS"})) return Campos("DESCRIPCION", IdSinS(t.mid(5)), "DESCRIPCION");
    if (EsUno(t, {"MA_ARTICULOS"})) return Campos("DESCRIPCION", IdSinS(t.mid(3)), "DESCRIPCION");
    if (EsUno(t, {"MA_MODELOS"})) return Campos("NOMBRE", "NOMBRE", "NOMBRE");
    if (EsUno(t, {"MA_CHOFERES"})) return Campos("APELLIDO", "CODIGO", "NOMBRES");
    if (EsUno(t, {"MA_DESTINATARIOS"})) return Campos("NOMBRE", "CODIGO", "NOMBRE");
    if (EsUno(t, {"MA_VEHICULOS"})) return Campos("PATENTE", "PATENTE", "MODELO");
    if (EsUno(t, {"MV_EJERCICIOS"})) return Campos("DESCRIPCION", "PERIODO", "DESCRIPCION");
    if (EsUno(t, {"V_MV_REPARTO"})) return Campos("IDCOMPLEMENTO", "IDREPARTO", "FECHA");
    // Unlike the "TA_" prefix rule, this leaves the extra column empty and keys on the name
    // itself.
    if (EsUno(t, {"TA_USUARIOS"})) return Campos("NOMBRE", "NOMBRE");
    if (EsUno(t, {"V_MA_PRECIOSCAB"})) return Campos("NOMBRE", "IDLISTA");
    // The programme table starts like the party tables but has no Razon_Social.
    if (EsUno(t, {"MA_PROGRAMACION_MANTENIMIENTO"})) return Campos("Descripcion", "Codigo", "Descripcion");
    return std::nullopt;
}

// The fallback by prefix. Any other "TA_" or "MA_" table gets the code and description columns.
std::optional<CamposConsulta> ReglaPorPrefijo(const QString& t) {
    if (Empieza(t, "TA_")) return Campos("DESCRIPCION", "CODIGO", "DESCRIPCION");
    if (Empieza(t, "MA_")) {
        // The party groups are tested before "MA_CLI" and before the plain "MA_" default; clients
        // differ only in their extra column.
        for (const char* grupo : {"MA_PRO", "MA_VEN", "MA_TRA", "MA_CON", "MA_AGE"})
            if (Empieza(t, grupo)) return Campos("Razon_Social", "Codigo", "Razon_Social");
        if (Empieza(t, "MA_CLI")) return Campos("Razon_Social", "Codigo", "Codigo_sucursal");
        return Campos("Descripcion", "Codigo", "Descripcion");
    }
    if (Empieza(t, "[MA_CA")) return Campos("nombre", "Codigo", "nombre");
    if (Empieza(t, "MV_PRO")) return Campos("ASUNTO", "ID", "ASUNTO");
    return std::nullopt;
}

// A non-empty condition replaces the whole value, column and type test.
QString SentenciaExisteRegistro(const ClsConexion& cn, const QString& tabla, const QString& valor,
                                const QString& columna, int tipo, const QString& condicion) {
    if (!condicion.isEmpty()) return SentenciaRegistroSinEspera(tabla, condicion);
    switch (tipo) {
        case 8:
            return SentenciaClaveSinEspera(tabla, columna, TextoSQL(cn, valor), true);
        case 7:  // the caller passes a ready date literal
            // The date is used exactly as passed, apart from trimming the blanks around it.
            return SentenciaClaveSinEspera(tabla, columna, valor.trimmed(), false);
        case 3:
        case 4:
        case 5:
            // The number the text begins with.
            return SentenciaClaveSinEspera(tabla, columna, NumeroSQL(cn, ValorNumerico(valor)), false);
        // Any type code other than 3, 4, 5, 7 and 8 falls here, and the text itself decides: "12"
        // goes in as a number, "12a" as a quoted text.
        default:
            // A number goes in bare; anything else only as a text.
            return SentenciaClaveSinEspera(
                tabla, columna, EsNumero(valor) ? NumeroSQL(cn, valor) : TextoSQL(cn, valor), false);
    }
}

// Throws ObjectNotSetError inside the calling step when the recordset was never opened, instead of
// dereferencing an empty pointer.
ado::Recordset& Abierto(const ado::RecordsetPtr& rs) {
    if (!rs) throw ObjectNotSetError(AppTitle());
    return *rs;
}

// Matches the code as text against whichever of the two code columns the flag names.
QString SentenciaCuenta(const ClsConexion& cn, bool porCodigoOpcional, const QString& codigo) {
    return SentenciaClaveSinEspera(
        QStringLiteral("MA_CUENTAS"),
        porCodigoOpcional ? QStringLiteral("CodigoOpcional") : QStringLiteral("Codigo"), TextoSQL(cn, codigo),
        false);
}

// A found account whose Codigo is Null throws InvalidUseOfNullError rather than returning an empty
// code.
QString CodigoDeCuenta(ado::Recordset& rs) {
    ado::Field campo = rs.Fields(QStringLiteral("Codigo"));
    if (campo.IsNull()) throw InvalidUseOfNullError(AppTitle());
    return campo.Text();
}

}  // namespace

// The first rule set that knows the table decides all three columns; a later set is never
// consulted for a column the earlier one left empty.
std::optional<CamposConsulta> ReglaCamposConsulta(const QString& tabla) {
    if (auto r = ReglaTablaDeCodigos(tabla)) return r;
    if (auto r = ReglaMaestro(tabla)) return r;
    return ReglaPorPrefijo(tabla);
}

void ObtieneCamposConsulta(const QString& tabla, QString& descripcion, QString& clave, QString& extra,
                           bool mostrar, const QString& filtro) {
    // With no rule for the table, the caller's three strings are left exactly as they were passed
    // in.
    if (const auto campos = ReglaCamposConsulta(tabla)) {
        descripcion = campos->Descripcion;
        clave = campos->Clave;
        extra = campos->Extra;
    }
    if (!mostrar) return;
    ClsConsultas& consultas = gConsultas();
    // The key column is set on the shared search object before the dialog opens, so the value it
    // returns is taken from that column.
    consultas.CampoClave = clave;
    consultas.MostrarBusqueda(SentenciaCodigos(tabla, descripcion, clave, filtro), nullptr, QString(),
                              QString(), QString(), QString(), 0, QString());
    // The key column's name is overwritten by the value the user chose.
    clave = consultas.ValorElegido();
}

// Returns the button the user pressed, which ErrorAnswer reads as abort, retry or ignore.
int RespuestaExisteRegistro(const VbError& error) {
    return MsgBox(error.Description, vbCritical | vbAbortRetryIgnore, kTituloAviso);
}

bool ExisteRegistro(const QString& tabla, const QString& valor, const QString& columna, ado::RecordsetPtr* rs,
                    int tipo, const QString& condicion, bool soloLectura) {
    return ExisteRegistro(gConexion(), tabla, valor, columna, rs, tipo, condicion, soloLectura,
                          RespuestaExisteRegistro);
}

bool ExisteRegistro(ClsConexion& cn, const QString& tabla, const QString& valor, const QString& columna,
                    ado::RecordsetPtr* rs, int tipo, const QString& condicion, bool soloLectura,
                    const ErrorReporter& responde) {
    // With no reporter, Relanza is used, so a failing step reaches the caller.
    ErrorAnswer pasos(responde ? responde : Relanza);
    bool existe = false;
    QString sql;
    pasos.Step(
        [&] { sql = cn.ConvierteSQL(SentenciaExisteRegistro(cn, tabla, valor, columna, tipo, condicion)); });
    // Without a recordset from the caller, the test opens its own forward-only, read-only one and
    // closes it before returning; BOF being false means at least one row matched.
    if (!rs) {
        ado::RecordsetPtr propio;
        pasos.Step([&] {
            cn.AbrirRecordsetSQL(sql, propio, cn.Conexion(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1);
        });
        pasos.Step([&] { existe = !Abierto(propio).BOF(); });
        pasos.Step([&] { cn.CerrarRecordset(propio); });
        return existe;
    }
    pasos.Step([&] {
        // Any recordset the caller already has open is closed before it is reopened over the new
        // statement.
        if (*rs && (*rs)->State() != ado::adStateClosed) (*rs)->Close();
    });
    pasos.Step([&] {
        // Not read-only: the caller means to edit the rows it gets.
        cn.AbrirRecordsetSQL(sql, *rs, cn.Conexion(),
                             soloLectura ? ado::adOpenForwardOnly : ado::adOpenDynamic,
                             soloLectura ? ado::adLockReadOnly : ado::adLockOptimistic, -1);
    });
    pasos.Step([&] { existe = !Abierto(*rs).BOF(); });
    return existe;
}

bool ObtieneCuenta(QString& codigo, ado::RecordsetPtr* rs, bool soloLectura, bool& porCodigoOpcional) {
    return ObtieneCuenta(gConexion(), codigo, rs, soloLectura, porCodigoOpcional);
}

bool ObtieneCuenta(ClsConexion& cn, QString& codigo, ado::RecordsetPtr* rs, bool soloLectura,
                   bool& porCodigoOpcional) {
    // Reuses the caller's recordset object when one is given; otherwise abre opens a new one.
    ado::RecordsetPtr cuenta = rs ? *rs : nullptr;
    // Both searches use the code as it was passed, even though codigo is rewritten after a hit.
    const QString buscado = codigo;
    const auto abre = [&](bool opcional) {
        if (cuenta && cuenta->State() != ado::adStateClosed) cuenta->Close();
        cn.AbrirRecordsetSQL(SentenciaCuenta(cn, opcional, buscado), cuenta, nullptr,
                             soloLectura ? ado::adOpenForwardOnly : ado::adOpenDynamic,
                             soloLectura ? ado::adLockReadOnly : ado::adLockOptimistic, -1, 1);
        return !cuenta->BOF();
    };
    bool hallada = false;
    // The first search uses the column the flag names. For example, with codigo "A1" and the flag
    // false, if no Codigo is "A1" but an account has CodigoOpcional "A1" and Codigo "1.1.01", the
    // third branch returns true, sets codigo to "1.1.01" and sets the flag to true.
    if (abre(porCodigoOpcional)) {
        hallada = true;
        codigo = CodigoDeCuenta(*cuenta);
    } else if (porCodigoOpcional) {
        hallada = abre(false);
    } else if (abre(true)) {
        hallada = true;
        porCodigoOpcional = true;
        codigo = CodigoDeCuenta(*cuenta);
    }
    // The caller who passed rs gets the last recordset opened, even if it is empty.
    if (rs)
        *rs = cuenta;
    else
        cn.CerrarRecordset(cuenta);
    return hallada;
}

}  // namespace qz
