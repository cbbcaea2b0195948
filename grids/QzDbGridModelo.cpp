#include "grids/QzDbGridModelo.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <utility>

#include "grids/SeleccionCampos.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/LecturaSQL.h"
#include "platform/services/LiteralesSQL.h"
#include "platform/services/Textos.h"
#include "startup/ErrorLog.h"
#include "startup/Formatos.h"

namespace qz {
namespace {

ado::Recordset& Abierto(const ado::RecordsetPtr& rs) {
    if (!rs || rs->State() != ado::adStateOpen)
        throw VbError(kErrObjectClosed,
                      QStringLiteral("No se permite la operación si el objeto está cerrado."));
    return *rs;
}

void Abre(const QString& sql, ado::RecordsetPtr& rs) {
    rs.reset();
    gConexion().AbrirRecordsetSQL(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, 1);
}

// What the engine cannot count as a table is read whole instead, and
// reports its own failure there.
bool AbreSiSePuede(const QString& sql, ado::RecordsetPtr& rs) {
    try {
        Abre(sql, rs);
        return true;
    } catch (const VbError&) {
        rs.reset();
        return false;
    }
}

// Opens the count of `texto`, stopping past `tope` rows when above 0; true
// when the engine counted (one row, the number), false when the rows are read.
bool AbreConteo(const QString& texto, long long tope, const QzDbGridModelo::Apertura& alAbrir,
                ado::RecordsetPtr& rs) {
    bool contadas = false;
    const auto abre = [&] {
        const QString cuenta = TextoCuenta(DialectoConexion(), texto, tope);
        contadas = cuenta != texto && AbreSiSePuede(cuenta, rs);
        if (!contadas) Abre(texto, rs);
    };
    if (alAbrir)
        alAbrir(abre);
    else
        abre();
    return contadas;
}

// The file as the main connection's last read found it: its data version,
// asked without a statement (nullopt where the connection cannot tell).
std::optional<unsigned long long> VersionDelArchivo() {
    const ado::ConnectionPtr c = gConexion().Conexion();
    return c ? c->DataVersion() : std::nullopt;
}

long long FilasContadas(const ado::RecordsetPtr& rs, bool contadas) {
    return contadas ? Abierto(rs).Fields(0).Value().toLongLong() : Abierto(rs).RecordCount();
}

std::vector<ColumnaConsulta> ColumnasDe(const ado::Recordset& rs) {
    std::vector<ColumnaConsulta> columnas;
    for (int i = 0; i < rs.FieldCount(); ++i) columnas.push_back({rs.Column(i).Name, rs.Column(i).Type});
    return columnas;
}

QStringList NombresDe(const ado::Recordset& rs) {
    QStringList nombres;
    for (int i = 0; i < rs.FieldCount(); ++i) nombres << rs.Column(i).Name;
    return nombres;
}

// The typed text reaches SQL only as a literal.
QString ParteTexto(const QString& expresion, const QString& texto) {
    return QStringLiteral(" CONVERT(NVARCHAR,") + expresion + QStringLiteral(") LIKE ") +
           TextoSQL(QLatin1Char('%') + texto + QLatin1Char('%'));
}

// The whole day, so that stamps with a time of day are found too.
QString ParteFecha(const QString& expresion, const QDate& dia) {
    return QStringLiteral(" (") + expresion + QStringLiteral(" >= ") + FechaSQL(dia) +
           QStringLiteral(" AND ") + expresion + QStringLiteral(" < ") + FechaSQL(dia.addDays(1)) +
           QLatin1Char(')');
}

ClaveSeleccion ClaveDeGrilla(const QString& grilla) {
    return ClaveDeSeleccion(NombreEjecutable(), grilla, gConexion().Usuario);
}

}  // namespace

int ReportaErrorGrilla(const VbError& error) {
    return gUtil().ManejaError(error);
}

bool EsCampoTodos(const QString& campo) {
    return campo.compare(QLatin1String("Todos"), Qt::CaseInsensitive) == 0;
}

void QzDbGridModelo::ConectaSiHaceFalta(const QString& cadena) {
    if (!gConexion().Conectado()) gConexion().Conectar(false, 3, cadena, true, true);
}

// ---- Analysis ---------------------------------------------------------------------------------

bool QzDbGridModelo::UneOAgrupa() const {
    return qz::UneOAgrupa(Texto());
}

void QzDbGridModelo::Analiza() {
    equivalencias_ = CargaEquivalencias(Texto());
    columnasLista_.reset();
    enteraPorLista_ = false;
    sql_ += QLatin1Char(' ');
    tablaConsulta_ = TablaConsulta(Texto());
    firmaClases_.clear();  // the keys' kinds asked again at each load
    E().total = 0;
    E().paginaActual = 1;
    E().ultimaPagina = 0;
    E().filtro.clear();
    E().condicion.clear();
    camposFecha_.clear();
    E().pendiente = false;
    E().claves.Invalida();
    E().recontar = false;
    tablaRecorrido_.reset();
    E().recorrido.reset();
    E().anclas.Invalida();
    E().clavesInservibles = false;
    E().version.reset();
    E().versionPagina.reset();
    E().recuentos = 0;
    E().unaLectura = EstadoGrilla::UnaLectura::No;
    E().alFinal = false;
    TerminaLectura();
    E().columnaOrden = 0;
    // Nothing counted nor shown yet: a page load before the count counts first.
    E().paginas.clear();
    E().pagina = std::make_shared<const PaginaLeida>();
    E().recontar = true;
    ++generacion_;
}

QStringList QzDbGridModelo::CargarCampos(ErrorAnswer& pasos) {
    ado::RecordsetPtr rs;
    std::vector<ColumnaConsulta> columnas;
    QStringList busqueda;
    pasos.Step([&] { listaCampos_.clear(); });
    pasos.Step([&] { Abre(TextoSonda(Texto(), DialectoConexion()), rs); });
    pasos.Step([&] {
        columnas = ColumnasDe(Abierto(rs));
        // Each column read by what the select list computes for it, or the SQL shown whole.
        QStringList nombres;
        for (const ColumnaConsulta& c : columnas) nombres << c.Nombre;
        columnasLista_ = ColumnasDeLaLista(Texto(), nombres);
        if (columnasLista_) equivalencias_ = EquivalenciasDe(*columnasLista_);
        enteraPorLista_ = !columnasLista_;
    });
    pasos.Step([&] {
        const bool conSeleccion = !camposSel_.trimmed().isEmpty();
        const ListasCampos listas =
            conSeleccion ? ArmaListasCamposSeleccion(columnas, primaryKey_, formatDate_, listaCamposSel_)
                         : ArmaListasCampos(columnas, primaryKey_, formatDate_);
        campos_ = listas.Campos;
        listaCampos_ = listas.ListaCampos;
        if (!conSeleccion) camposFecha_ = listas.CamposFecha;
        busqueda = listas.CamposBusqueda.mid(1);
    });
    pasos.Step([&] { gConexion().CerrarRecordset(rs); });
    return busqueda;
}

QString QzDbGridModelo::EquiCampo(const QString& campo, bool equivalencia) const {
    return qz::EquiCampo(equivalencias_, campo, equivalencia);
}

QString QzDbGridModelo::AplicaEquivalencias(const QString& lista) const {
    return qz::AplicaEquivalencias(equivalencias_, lista);
}

QString QzDbGridModelo::ListaColumnas() const {
    return AplicaEquivalencias(camposSel_.isEmpty() ? campos_ : camposSel_);
}

// ---- Count and page list ----------------------------------------------------------------------

ConteoLeido QzDbGridModelo::Cuenta(ErrorAnswer& pasos, const Apertura& abrir, const EntrePasos& turno) {
    // Its reads are the grid's own, the view's turns the connection's other callers'.
    const auto propias = lectura_.Propias();
    const Apertura alAbrir = lectura_.Ajenas(abrir);
    const EntrePasos entrePasos = lectura_.Ajenas(turno);
    ConteoLeido conteo;
    const unsigned long long generacion = generacion_;
    if (E().pendiente) {
        // Completed at once, or in steps with the view's turns between them.
        while (!AvanzaConteo(pasos, kPasoEnEspera, alAbrir)) {
            const bool sigue = !entrePasos || entrePasos();
            if (generacion != generacion_) {
                conteo.Abandonado = true;
                break;
            }
            if (!sigue) {
                conteo.Cancelado = true;
                break;
            }
        }
        return conteo;
    }
    if (E().total != 0) return conteo;
    E().version.reset();
    if (E().unaLectura == EstadoGrilla::UnaLectura::Pedida) {
        // Every row, and the page after, under one read: nothing left for the user's wait.
        E().unaLectura =
            lectura_.Empieza() ? EstadoGrilla::UnaLectura::Hecha : EstadoGrilla::UnaLectura::Cedida;
    }
    // The rows up to the current page are counted at once, so that the page list holds it.
    const long long tope =
        conteoInmediato_ < 1 || E().alFinal || E().unaLectura == EstadoGrilla::UnaLectura::Hecha
            ? 0
            : std::max(conteoInmediato_, static_cast<long long>(E().paginaActual) * E().pagesize);
    std::optional<TablaRecorrible> tabla;
    pasos.Step([&] { tabla = TablaDelRecorrido(); });
    if (tabla) return CuentaPorPasos(pasos, *tabla, tope, alAbrir, entrePasos);
    E().recorrido.reset();
    ado::RecordsetPtr rs;
    QString texto;
    bool contadas = false;  // the engine counted the rows
    pasos.Step([&] { texto = TextoConteo(Texto(), E().filtro, ListaColumnas()); });
    pasos.Step([&] { contadas = AbreConteo(texto, tope, alAbrir, rs); });
    // Events ran around the opening.
    if (generacion != generacion_) {
        conteo.Abandonado = true;
        return conteo;
    }
    pasos.Step([&] {
        AnotaVersion();
        const long long filas = FilasContadas(rs, contadas);
        E().pendiente = contadas && tope > 0 && filas > tope;
        E().conocidas = E().pendiente ? tope : 0;
        E().total = E().pendiente ? 0 : static_cast<long>(filas);
    });
    pasos.Step([&] {
        if (E().total != 0 || E().pendiente) return;
        // The search filter stays for the page load, which shows the empty
        // result and drops it; dropped here, the load would show every row.
        // A count read no column of the result: the empty result gives them.
        if (contadas) Abre(texto, rs);
        conteo.Columnas = NombresDe(Abierto(rs));
        conteo.Vacio = true;
    });
    pasos.Step([&] { gConexion().CerrarRecordset(rs); });
    // A new count: the page keys are read again at the next page load.
    E().claves.Invalida();
    E().recontar = false;
    E().conteoNuevo = true;
    return conteo;
}

const std::optional<TablaRecorrible>& QzDbGridModelo::TablaDelRecorrido() {
    const QString clave = primaryKey_.isEmpty() ? QStringLiteral("ID") : primaryKey_;
    if (!tablaRecorrido_ || firmaRecorrido_ != Texto() + QLatin1Char('\n') + clave) {
        firmaRecorrido_ = Texto() + QLatin1Char('\n') + clave;
        tablaRecorrido_ = Recorrible(Texto(), clave);
    }
    return *tablaRecorrido_;
}

// The walk up to `tope` rows found (every row when 0), the view's turns
// between its steps; the rest is left pending.
ConteoLeido QzDbGridModelo::CuentaPorPasos(ErrorAnswer& pasos, const TablaRecorrible& tabla, long long tope,
                                           const Apertura& alAbrir, const EntrePasos& entrePasos) {
    ConteoLeido conteo;
    E().recontar = false;
    E().conteoNuevo = true;
    E().clavesInservibles = false;
    const QString condicion = CondicionSinWhere(qz::ArmaCondicionFiltro(Texto(), E().filtro));
    // A search walks as one scan reads; its keys are kept for pages in key order.
    const bool busca = !E().filtro.isEmpty();
    // Held here too: a load started meanwhile replaces the member.
    const auto recorrido = std::make_shared<RecorridoClaves>(
        tabla, condicion, busca && OrdenaPorClave(E().orderBy, primaryKey_), busca);
    EmpiezaRecorrido(recorrido);
    const unsigned long long generacion = generacion_;
    bool recorrio = false;
    pasos.Step([&] { recorrio = Recorre(*recorrido, tope, alAbrir, entrePasos, conteo); });
    if (generacion != generacion_) {
        conteo.Abandonado = true;
        return conteo;
    }
    if (recorrido->Atascado()) {
        DejaDeRecorrer();
        return Cuenta(pasos, alAbrir, entrePasos);
    }
    // A walk that failed is not taken up again by itself: the next load counts.
    if (!recorrio) {
        E().recorrido.reset();
        E().pendiente = false;
        E().total = 0;
        return conteo;
    }
    const long long filas = recorrido->Encontradas();
    E().pendiente = !recorrido->Terminado();
    E().conocidas = E().pendiente ? (tope > 0 ? std::min(tope, filas) : filas) : 0;
    E().total = E().pendiente ? 0 : static_cast<long>(filas);
    if (conteo.Cancelado || E().total != 0 || E().pendiente) return conteo;
    // Nothing found: the columns of the empty result, read without its rows.
    pasos.Step([&] {
        ado::RecordsetPtr rs;
        Abre(TextoSinFilas(TextoConteo(Texto(), E().filtro, ListaColumnas())), rs);
        conteo.Columnas = NombresDe(Abierto(rs));
        conteo.Vacio = true;
        gConexion().CerrarRecordset(rs);
    });
    return conteo;
}

// Steps until more than `tope` rows are found (every row when 0), the view's
// turns between them; false when a turn was stopped or the grid's state was
// replaced meanwhile (the walk then goes no further).
bool QzDbGridModelo::Recorre(RecorridoClaves& recorrido, long long tope, const Apertura& alAbrir,
                             const EntrePasos& entrePasos, ConteoLeido& conteo) {
    const unsigned long long generacion = generacion_;
    const auto recorre = [&] {
        for (;;) {
            recorrido.Avanza(kPasoEnEspera, tope, E().anclas);
            AnotaVersion();
            if (recorrido.Terminado() || (tope > 0 && recorrido.Encontradas() > tope)) return;
            const bool sigue = !entrePasos || entrePasos();
            if (generacion != generacion_) return;
            if (!sigue) {
                conteo.Cancelado = true;
                return;
            }
        }
    };
    if (alAbrir)
        alAbrir(recorre);
    else
        recorre();
    return true;
}

bool QzDbGridModelo::AvanzaConteo(ErrorAnswer& pasos, int milisegundos, const Apertura& abrir) {
    if (!E().pendiente) return true;
    const auto propias = lectura_.Propias();
    const Apertura alAbrir = lectura_.Ajenas(abrir);
    if (!E().recorrido) {
        CompletaConteoEntero(pasos, alAbrir);
        return true;
    }
    const std::shared_ptr<RecorridoClaves> recorrido = E().recorrido;
    const unsigned long long generacion = generacion_;
    bool avanzo = false;
    pasos.Step([&] {
        recorrido->Avanza(milisegundos, 0, E().anclas);
        avanzo = true;
    });
    // The failure's dialog let events run: a state replaced meanwhile is not this walk's.
    if (generacion != generacion_) return !E().pendiente;
    if (avanzo && recorrido->Atascado()) {
        DejaDeRecorrer();
        CompletaConteoEntero(pasos, alAbrir);
        return true;
    }
    // Bounded as the page reads are (the same counter): past it, the walk goes
    // on to its end, its count still held for the file as it first found it,
    // so that the next page read counts again.
    if (avanzo && E().recuentos < kRecuentosSeguidos && ArchivoMovido(VersionDelArchivo())) {
        ++E().recuentos;
        RecuentaDesdeElPrincipio();
        return false;
    }
    if (avanzo) AnotaVersion();
    // A count that fails is not tried again by itself: the next load counts.
    if (!avanzo || recorrido->Terminado()) E().pendiente = false;
    if (avanzo && recorrido->Terminado()) E().total = static_cast<long>(recorrido->Encontradas());
    return !E().pendiente;
}

void QzDbGridModelo::AnotaVersion() {
    if (!E().version) E().version = VersionDelArchivo();
}

void QzDbGridModelo::RecuentaDesdeElPrincipio() {
    // What the walk found so far may have moved: it goes again, and the
    // page shown is read again once it arrives.
    EmpiezaRecorrido(E().recorrido->DeNuevo());
    E().version.reset();
}

void QzDbGridModelo::EmpiezaRecorrido(const std::shared_ptr<RecorridoClaves>& recorrido) {
    E().recorrido = recorrido;
    if (filasPorPaso_ > 0) recorrido->SetFilasPorPaso(filasPorPaso_);
    E().anclas.Invalida(recorrido->Condicion());
    E().claves.Invalida();
}

void QzDbGridModelo::DejaDeRecorrer() {
    tablaRecorrido_ = std::optional<TablaRecorrible>();
    E().recorrido.reset();
    E().anclas.Invalida();
    E().clavesInservibles = true;
}

void QzDbGridModelo::CompletaConteo(ErrorAnswer& pasos, const Apertura& alAbrir) {
    while (!AvanzaConteo(pasos, kPasoEnEspera, alAbrir)) {
    }
}

void QzDbGridModelo::CompletaConteoEntero(ErrorAnswer& pasos, const Apertura& alAbrir) {
    if (!E().pendiente) return;
    // A count that fails is not tried again by itself: the next load counts.
    E().pendiente = false;
    ado::RecordsetPtr rs;
    QString texto;
    bool contadas = false;
    pasos.Step([&] { texto = TextoConteo(Texto(), E().filtro, ListaColumnas()); });
    const unsigned long long generacion = generacion_;
    pasos.Step([&] { contadas = AbreConteo(texto, 0, alAbrir, rs); });
    // Events ran around the opening: a state replaced meanwhile is not this count's.
    if (generacion != generacion_) return;
    pasos.Step([&] {
        E().total = static_cast<long>(FilasContadas(rs, contadas));
        // One statement counted every row: the count is the file's as it is now, the page keys
        // read before it are not, and the page shown is read again.
        const std::optional<unsigned long long> leida = VersionDelArchivo();
        if (ArchivoMovido(leida)) E().claves.Invalida();
        E().version = leida;
    });
    pasos.Step([&] { gConexion().CerrarRecordset(rs); });
}

void QzDbGridModelo::ArmaListaPaginas() {
    const int paginas =
        CuentaPaginas(E().pendiente ? static_cast<long>(E().conocidas) : E().total, E().pagesize);
    E().paginas = TextosPaginas(paginas);
    if (E().paginas.isEmpty()) E().paginas << QStringLiteral("1");
    if (E().paginaActual > paginas || (E().alFinal && !E().pendiente)) E().paginaActual = paginas;
    E().ultimaPagina = paginas;
}

// ---- One page ---------------------------------------------------------------------------------

bool QzDbGridModelo::OrdenaPorColumna() const {
    return E().ordenSent != 0 && E().ordenSent != 3;
}

void QzDbGridModelo::ArmaOrden(const QString& encabezado) {
    const QString campo =
        OrdenaPorColumna() ? EquiCampo(QLatin1Char('[') + encabezado + QLatin1Char(']'), false) : QString();
    E().orderBy = qz::ArmaOrden(Texto(), E().orderBy, E().ordenSent, order_, campo);
    // The SQL's own order by a position or an alias orders the table's rows as the query's.
    if (E().ordenSent == 0 && columnasLista_) E().orderBy = OrdenSobreLaTabla(E().orderBy, *columnasLista_);
}

void QzDbGridModelo::ArmaCondicionFiltro() {
    E().condicion = qz::ArmaCondicionFiltro(Texto(), E().filtro);
}

QString QzDbGridModelo::ArmaSentencia(const QString& lista, const QString& paginaTexto) {
    const auto propias = lectura_.Propias();
    listaPagina_ = lista;
    paginaTexto_ = paginaTexto;
    ordenDetenido_ = false;
    const DatosPagina datos = DatosDePagina(paginaTexto);
    if (ordenDetenido_) return QString();
    E().ordenMostrado.emplace(E().ordenSent, E().orderBy);
    if (SeMuestraEntera()) return sql_;
    return SentenciaDePagina(DialectoConexion(), datos, lista, sql_);
}

// What the page statement is built from; on the embedded engine with the keys of the page.
DatosPagina QzDbGridModelo::DatosDePagina(const QString& paginaTexto) {
    if (primaryKey_.isEmpty()) primaryKey_ = QStringLiteral("ID");
    const Dialecto dialecto = DialectoConexion();
    DatosPagina datos;
    datos.sql = Texto();
    datos.nombre = Leida().nombre;
    datos.primaryKey = primaryKey_;
    datos.pagesize = E().pagesize;
    datos.paginaTexto = paginaTexto;
    datos.ultimaPagina = E().ultimaPagina;
    datos.condicion = E().condicion;
    datos.orderBy = E().orderBy;
    datos.filtro = E().filtro;
    const long long saltar = FilasASaltar(datos.paginaTexto, E().pagesize, datos.ultimaPagina);
    clavesPagina_ = -1;
    if (dialecto == Dialecto::Sqlite && !SeMuestraEntera()) {
        if (std::optional<QStringList> claves = ClavesDePagina(saltar)) {
            datos.conClaves = true;
            datos.claves = std::move(*claves);
            clavesPagina_ = datos.claves.size();
            literalesPagina_ = datos.claves;
            saltarPagina_ = saltar;
        }
    }
    return datos;
}

// In key order, from the rows a search found or from the nearest key known;
// in the key's reverse order, from the keys up to the page; in any other
// order, from every key read at once: after the sort that costs, a page of
// any number is read by its own keys.
std::optional<QStringList> QzDbGridModelo::ClavesDePagina(long long saltar) {
    const std::optional<TablaRecorrible>& tabla = TablaDelRecorrido();
    // Keys of more than one kind: a page is read by its position. Asked of
    // a table's key alone, whose index gives both ends at once.
    const QString firma = TablaPaginada(Texto()) + QLatin1Char('\n') + primaryKey_;
    if (tabla && firma != firmaClases_) {
        firmaClases_ = firma;
        unaClase_ = ClavesDeUnaClase(tabla->tabla, tabla->clave);
    }
    if (tabla && !unaClase_) return std::nullopt;
    const long long desde = std::max(0LL, saltar);
    const bool porClave = OrdenaPorClave(E().orderBy, primaryKey_);
    if (porClave && E().pagesize > 0 && tabla && !E().clavesInservibles) {
        const QString condicion = CondicionSinWhere(E().condicion);
        if (E().recorrido && E().recorrido->ConClaves() && E().recorrido->Condicion() == condicion &&
            (desde + E().pagesize <= E().recorrido->Finales() ||
             (E().recorrido->Terminado() && E().recorrido->Finales() == E().recorrido->Encontradas())))
            return E().recorrido->Literales(desde, E().pagesize);
        try {
            if (auto claves =
                    E().anclas.Lee(*tabla, condicion, desde, E().pagesize, E().pendiente ? -1 : E().total))
                return claves;
            desfase_ = desfase_ || E().anclas.Desfasadas();
        } catch (const VbError&) {
            // The page statement reports the failure itself.
        }
    }
    // By the key either way the key's index gives the keys up to the page
    // alone; another column's order has sorted them all anyway.
    const bool hastaLaPagina = porClave || OrdenaPorClaveDescendente(E().orderBy, primaryKey_);
    const long long hasta = E().pagesize < 1 ? 0 : desde + E().pagesize;
    const bool listas =
        E().claves.Prepara(Texto(), primaryKey_, E().condicion, E().orderBy, hastaLaPagina ? hasta : 0,
                           lectura_.Ajenas(espera_), E().pendiente ? 0 : E().total);
    ordenDetenido_ = E().claves.Detenida();
    desfase_ = desfase_ || E().claves.Desfasadas();
    if (listas) return E().claves.Literales(saltar, E().pagesize);
    return std::nullopt;
}

bool QzDbGridModelo::ClavesEnSuSitio() const {
    try {
        const ado::RecordsetPtr rs = LeeClaves(TextoClavesPorPosicion(
            Texto(), primaryKey_, E().condicion, E().orderBy, literalesPagina_.size(), saltarPagina_));
        QStringList literales;
        for (; !rs->EOF_(); rs->MoveNext()) literales << LiteralClave(rs->Fields(0).Value());
        return literales == literalesPagina_;
    } catch (const VbError&) {
        return false;
    }
}

PaginaLeida QzDbGridModelo::LeePagina(QString sentencia) {
    const auto propias = lectura_.Propias();
    // Up to the reading, a failure to open is passed over: the SQL itself may still show.
    ado::RecordsetPtr rs;
    std::exception_ptr fallo;
    long long porClaves = clavesPagina_;  // the keys the statement reads the page by
    clavesPagina_ = -1;
    // A query shown whole: the statement is the SQL itself.
    bool paginada = !SeMuestraEntera();  // the statement reads one page, not the SQL whole
    if (!paginada) porClaves = -1;
    auto abre = [&](const QString& texto) {
        E().sentencia = texto;
        fallo = nullptr;
        try {
            Abre(texto, rs);
        } catch (...) {
            fallo = std::current_exception();
        }
    };
    abre(sentencia);
    PasaPorAlto([&] {
        // A column the table does not have (207): the SQL itself, unpaged.
        ado::ConnectionPtr c = gConexion().Conexion();
        if (c && c->errors().Count() > 0 && c->errors()[0].NativeError == 207) {
            c->errors().Clear();
            porClaves = -1;
            paginada = false;
            enteraPorLista_ = true;
            abre(sql_);
        }
    });

    if (!rs && fallo) std::rethrow_exception(fallo);
    ado::Recordset& r = Abierto(rs);
    PaginaLeida pagina;
    pagina.Columnas = NombresDe(r);
    if (!r.BOF()) {
        for (r.MoveFirst(); !r.EOF_(); r.MoveNext()) {
            QStringList fila;
            // Values as the program writes them everywhere: day-first dates, full-precision numbers.
            for (int c = 0; c < r.FieldCount(); ++c) fila << gUtil().ValorATexto(r.Fields(c).Value());
            pagina.Filas.push_back(std::move(fila));
        }
    }
    gConexion().CerrarRecordset(rs);
    const bool tardio = !E().conteoNuevo;
    // The file changed since the count (another station's save, or this
    // one's): neither its count nor its positions hold, and the page read
    // from them may not be the query's page. Asked of the connection, no
    // statement: a page read of a file nobody changed costs nothing more.
    const std::optional<unsigned long long> leida = VersionDelArchivo();
    // The read of one moment went before the page (another caller's statement
    // ran on the connection while events ran, or the engine ended it on a
    // failure): the count and the page are read again under a new one.
    const bool perdida = E().unaLectura == EstadoGrilla::UnaLectura::Hecha && !lectura_.Sigue();
    if (perdida)
        E().unaLectura = E().recuentos < kRecuentosSeguidos + kLecturasPerdidas
                             ? EstadoGrilla::UnaLectura::Pedida
                             : EstadoGrilla::UnaLectura::Cedida;
    if (perdida || (ArchivoMovido(leida) &&
                    (E().recuentos < kRecuentosSeguidos || E().unaLectura == EstadoGrilla::UnaLectura::No))) {
        desfase_ = false;
        E().conteoNuevo = false;
        return Desfasa(std::move(pagina));
    }
    const auto filas = static_cast<long long>(pagina.Filas.size());
    // Rows gone, or out of the filter, since their keys were read: the page
    // shows those left, in its place among the others (all gone: counted again).
    // Rows gone, or keys whose literal names no row (the rows at the page's
    // places are still those it was read for): then it is read by position.
    const bool corta = tardio && porClaves > 0 && filas < porClaves;
    const bool enSuSitio = corta && ClavesEnSuSitio();
    const bool quedan = corta && !enSuSitio;
    if (quedan && filas == 0) desfase_ = true;
    // A later page without rows where the count put rows is no empty result:
    // rows went since the count; nor is a first page read by keys. Only a count
    // that finds no rows, or a first page read by position, finds none.
    bool idas = paginada && !enSuSitio && filas == 0 && (E().total > 0 || E().pendiente) &&
                (porClaves >= 0 || FilasASaltar(paginaTexto_, E().pagesize, E().ultimaPagina) > 0);
    if (tardio && idas) desfase_ = true;
    if (porClaves >= 0 && filas != porClaves && !quedan) {
        // The keys do not name one row each (a Null key matches none, a
        // repeated key matches rows of other pages): the page is read by its
        // position instead.
        E().claves.Descarta();
        E().clavesInservibles = true;
        return LeePagina(ArmaSentencia(listaPagina_, paginaTexto_));
    }
    E().conteoNuevo = false;
    if (std::exchange(desfase_, false) && tardio) return Desfasa(std::move(pagina));
    if (idas) {
        // Rows went between the count and the page: counted again, the
        // filter kept; past the recounts, by the page's keys when they hold a count.
        if (E().recuentos < kRecuentosSeguidos) return Desfasa(std::move(pagina));
        if (CuentaPorLasClaves(porClaves, leida)) {
            pagina.Desfasada = true;
            return pagina;
        }
        // The keys read found no row: the search's own answer, an empty result.
        idas = !(porClaves >= 0 && E().claves.Completas() && E().claves.Cantidad() == 0);
    }
    E().recuentos = 0;
    E().alFinal = false;
    E().unaLectura = EstadoGrilla::UnaLectura::No;
    TerminaLectura();
    if (pagina.Filas.empty()) {
        pagina.Vacia = true;
        // Rows went under it once more: shown as read, the filter and the
        // count stand; the next page read finds them gone and counts again.
        if (!idas) {
            if (!E().filtro.isEmpty()) E().recontar = true;
            E().filtro.clear();
            OlvidaConteo();
        }
    }
    E().pagina = std::make_shared<const PaginaLeida>(pagina);
    E().versionPagina = leida;
    return pagina;
}

bool QzDbGridModelo::CuentaPorLasClaves(long long porClaves, const std::optional<unsigned long long>& leida) {
    // Read whole in one statement and fewer than the rows before the page:
    // the keys are the rows at one moment, and the page asked is past them.
    const long long claves = E().claves.Cantidad();
    if (porClaves < 0 || !E().claves.Completas() || claves < 1 || claves > saltarPagina_) return false;
    E().total = static_cast<long>(claves);
    E().pendiente = false;
    E().conocidas = 0;
    E().recontar = false;
    E().conteoNuevo = true;
    E().version = leida;
    return true;
}

bool QzDbGridModelo::CabeEnUnaLectura() {
    // The count before this one (a pending one had more rows than it read).
    if (!E().pendiente && E().total <= filasEnUnaLectura_) return true;
    // A walk lets the window turn between its steps; the key's index gives the keys up to the page alone.
    const bool porClave =
        OrdenaPorClave(E().orderBy, primaryKey_) || OrdenaPorClaveDescendente(E().orderBy, primaryKey_);
    return porClave && TablaDelRecorrido().has_value();
}

PaginaLeida QzDbGridModelo::Desfasa(PaginaLeida pagina) {
    // Rows came or went since the count: the pages are counted again
    // before another is shown, so that no row shows twice or on none; the
    // last time, under one read.
    if (++E().recuentos >= kRecuentosSeguidos && E().unaLectura == EstadoGrilla::UnaLectura::No)
        E().unaLectura =
            CabeEnUnaLectura() ? EstadoGrilla::UnaLectura::Pedida : EstadoGrilla::UnaLectura::Cedida;
    pagina.Desfasada = true;
    OlvidaConteo();
    E().recontar = true;
    E().anclas.Invalida();
    E().claves.Invalida();
    E().recorrido.reset();
    return pagina;
}

// ---- Search -----------------------------------------------------------------------------------

bool QzDbGridModelo::AgregaFiltroBusqueda(const QString& campo, const QString& texto,
                                          const QStringList& columnas) {
    const QDateTime fecha = LeeFecha(texto);
    auto expresion = [&](const QString& nombre) {
        return EquiCampo(QLatin1Char('[') + nombre + QLatin1Char(']'), false);
    };
    QString condicion;
    if (!EsCampoTodos(campo)) {
        if (EsCampoFecha(camposFecha_, campo)) {
            if (!fecha.isValid()) return false;
            condicion = ParteFecha(expresion(campo), fecha.date());
        } else {
            condicion = ParteTexto(expresion(campo), texto);
        }
    } else {
        QStringList partes;
        for (const QString& nombre : columnas) {
            // The blank column an empty result leaves after the named ones is no field.
            if (nombre.isEmpty()) continue;
            if (!EsCampoFecha(camposFecha_, nombre))
                partes << ParteTexto(expresion(nombre), texto);
            else if (fecha.isValid())
                partes << ParteFecha(expresion(nombre), fecha.date());
        }
        // No column can hold the text: the search finds nothing.
        condicion = QStringLiteral(" (") +
                    (partes.isEmpty() ? QStringLiteral("1=0") : partes.join(QStringLiteral(" or "))) +
                    QStringLiteral(") ");
    }
    E().filtro =
        E().filtro.trimmed().isEmpty() ? condicion : E().filtro + QStringLiteral(" and ") + condicion;
    return true;
}

// ---- Column choice ----------------------------------------------------------------------------

std::vector<ColumnaConsulta> QzDbGridModelo::ColumnasElegidas(const QString& elegidas) const {
    ado::RecordsetPtr rs;
    Abre(QStringLiteral("SELECT TOP 1 ") + AplicaEquivalencias(elegidas) + QStringLiteral(" FROM ") +
             tablaConsulta_,
         rs);
    std::vector<ColumnaConsulta> columnas = ColumnasDe(*rs);
    gConexion().CerrarRecordset(rs);
    return columnas;
}

std::optional<QString> QzDbGridModelo::LeeSeleccionGuardada(const QString& grilla) const {
    return qz::LeeSeleccionGuardada(gConexion(), ClaveDeGrilla(grilla));
}

void QzDbGridModelo::GrabaSeleccionGuardada(const QString& grilla) {
    const ado::ConnectionPtr c = gConexion().Conexion();
    if (!c) {
        qz::GrabaSeleccionGuardada(gConexion(), ClaveDeGrilla(grilla), camposSel_);
        return;
    }
    // The save's transaction holds the write lock from its start: the file
    // as it finds it then changes only by the save until its commit. When
    // that was the file the count found, the count still holds after it.
    ado::TransactionGuard guarda(*c);
    const std::optional<unsigned long long> antes = VersionDelArchivo();
    qz::GrabaSeleccionGuardada(gConexion(), ClaveDeGrilla(grilla), camposSel_);
    guarda.Commit();
    if (ArchivoMovido(antes) || !E().version) return;
    const bool paginaAlDia = E().versionPagina == E().version;
    E().version = VersionDelArchivo();
    if (paginaAlDia) E().versionPagina = E().version;
}

}  // namespace qz
