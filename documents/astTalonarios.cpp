// The choice of a document book: the books of a type are walked in book order
// and the first with numbers left that has not expired is taken.
#include "documents/NumeracionAlmacen.h"
#include "documents/ast.h"
#include "documents/astInterno.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "startup/Formatos.h"
#include "startup/Globales.h"
#include "startup/TablasCodigo.h"

namespace qz::ast {

std::int16_t TalonarioEnUso = 0;

namespace {

bool EmpiezaConAsterisco(const QString& texto) {
    const QString t = texto.trimmed();
    return t.size() > 1 && t.startsWith(QLatin1Char('*'));
}

void QuitaAsterisco(QString& texto) {
    texto.remove(texto.indexOf(QLatin1Char('*')), 1);
}

// Work orders without branch take the user's branch and letter for them.
void SucursalDelUsuario(const QString& TC, QString& Sucursal, QString& Letra) {
    if (TC.trimmed().compare(QLatin1String("OT"), Qt::CaseInsensitive) != 0 || !Sucursal.trimmed().isEmpty())
        return;
    ado::RecordsetPtr usuario;
    if (!ExisteRegistro(QStringLiteral("TA_Usuarios"), gUsuario, QStringLiteral("Nombre"), &usuario, 8, {},
                        true))
        return;
    const QString sucot = gUtil().ValorATexto(usuario->Fields(QStringLiteral("sucot")).Value());
    if (sucot.isEmpty() || sucot == QLatin1String("0000")) return;
    Sucursal = QStringLiteral("*") + sucot;
    Letra = gUtil().ValorATexto(usuario->Fields(QStringLiteral("letot")).Value());
}

// A "*" before the letter chooses the books by their letters, one before the
// branch by their default branch; the branch wins when both are marked.
FiltroLibros FiltroDeEleccion(QString& Sucursal, QString& Letra) {
    FiltroLibros filtro;
    if (EmpiezaConAsterisco(Letra)) {
        QuitaAsterisco(Letra);
        filtro = {FiltroLibros::Por::Letra, Letra};
    }
    if (EmpiezaConAsterisco(Sucursal)) {
        QuitaAsterisco(Sucursal);
        filtro = {FiltroLibros::Por::Sucursal, Sucursal};
    }
    return filtro;
}

// Values compared as they come from the database: numbers as numbers, texts as texts.
bool Menor(const QVariant& a, const QVariant& b) {
    const bool textos = a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString;
    if (textos) return a.toString().compare(b.toString(), Qt::CaseInsensitive) < 0;
    return a.toDouble() < b.toDouble();
}

struct Eleccion {
    QString& Sucursal;
    QString& Numero;
    QString& Letra;
    bool& PermiteModificar;
    const QString& Fecha;
    QString& NumeroHasta;
    bool elegido = false;
    bool agotado = false;
};

// One book of the walk; true when it is chosen.
bool Elige(ado::Recordset& libro, Eleccion& e) {
    const ClsUtil& u = gUtil();
    const QVariant letras = libro.Fields(QStringLiteral("Letras")).Value();
    if (letras.isValid() && !letras.isNull() && !letras.toString().contains(e.Letra, Qt::CaseInsensitive))
        e.Letra = letras.toString().left(1);
    if (e.Letra.trimmed().isEmpty()) e.Letra = QStringLiteral("X");
    const QString L = e.Letra.trimmed();
    const QVariant ultimo = libro.Fields(L + QStringLiteral("_ULTIMO_NRO")).Value();
    const QVariant hasta = libro.Fields(L + QStringLiteral("_NRO_HASTA")).Value();
    const bool conNumeros = !ultimo.isNull() && ultimo.isValid() && !hasta.isNull() && hasta.isValid();
    if (!conNumeros || !Menor(ultimo, hasta)) {
        e.agotado = true;
        return false;
    }
    const QString vence = u.ValorATexto(libro.Fields(QStringLiteral("Vence") + L).Value()).trimmed();
    if (!e.Fecha.isEmpty() && !vence.isEmpty() && e.Fecha.compare(vence, Qt::CaseInsensitive) > 0)
        return false;
    e.Sucursal = EnDigitos(u.ValorATexto(libro.Fields(L + QStringLiteral("_SUC_DEFAULT")).Value()), 4);
    const double siguiente = ValorNumerico(u.ValorATexto(ultimo));
    e.Numero = EnDigitos(siguiente == 0 ? 1.0 : siguiente, 8);
    e.NumeroHasta = EnDigitos(u.ValorATexto(hasta), 8);
    TalonarioEnUso = EnteroPar<std::int16_t>(
        ValorNumerico(u.ValorATexto(libro.Fields(QStringLiteral("TALONARIO")).Value())));
    e.PermiteModificar =
        ValorLogico(u.ValorATexto(libro.Fields(QStringLiteral("Modificanumeracion")).Value()), true);
    e.agotado = false;
    return true;
}

// The books to walk: narrowed by the user's marks when a book meets them, of
// the business unit, or every book of the type when the unit has none.
bool AbreLibros(NumeracionAlmacen& libros, const QString& codigo, QString& Sucursal, QString& Letra,
                const QString& UNegocio, ado::RecordsetPtr& rs, ErrorAnswer& pasos) {
    FiltroLibros filtro;
    pasos.Step([&] { filtro = FiltroDeEleccion(Sucursal, Letra); });
    pasos.Step([&] {
        libros.AbreLibrosFiltrados(codigo, filtro, rs);
        if (rs->EOF_()) filtro = {};
    });
    pasos.Step([&] { libros.AbreLibrosEnOrden(codigo, filtro, UNegocio, rs); });
    pasos.Step([&] {
        if (Lista(rs).EOF_() && !UNegocio.trimmed().isEmpty()) libros.AbreLibrosDelTipo(codigo, rs);
    });
    return !pasos.Left();
}

// Told when every book of the type is used up: a plain box under the program's title.
AvisoOperador LibrosAgotados(const QString& TC) {
    AvisoOperador aviso{QStringLiteral("Todos los talonarios del comprobante ") + TC +
                            QStringLiteral(" se encuentran utilizados, debe dar de alta un nuevo talonario "
                                           "para el comprobante ") +
                            TC,
                        AppTitle()};
    aviso.sinIcono = true;
    return aviso;
}

// Walks the books; true when it went through and every book it met was used up.
bool Recorre(ado::RecordsetPtr& rs, Eleccion& e, ErrorAnswer& pasos) {
    while (!pasos.Left() && !e.elegido && !rs->EOF_()) {
        pasos.Step([&] { e.elegido = Elige(*rs, e); });
        if (!e.elegido) rs->MoveNext();
    }
    return !pasos.Left() && !e.elegido && e.agotado;
}

}  // namespace

void Obtener_Nro_Comprobante_Contable(QString& TC, QString& Sucursal, QString& Numero, QString& Letra,
                                      bool& PermiteModificar, QString& Fecha, QString& UNegocio,
                                      QString& NumeroHasta) {
    EligeTalonario(TC, Sucursal, Numero, Letra, PermiteModificar, Fecha, UNegocio, NumeroHasta, MuestraAviso);
}

void EligeTalonario(QString& TC, QString& Sucursal, QString& Numero, QString& Letra, bool& PermiteModificar,
                    QString& Fecha, QString& UNegocio, QString& NumeroHasta, const Avisador& Avisa) {
    ClsConexion& cn = gConexion();
    NumeracionAlmacen libros(cn);
    // The failing reads stay answered here: a retry has to run the read again.
    ErrorAnswer pasos(Reportero(QStringLiteral("Obtener_Nro_Comprobante_Contable")));
    const QString codigo = gUtil().FormatoCodigo(TC.trimmed(), 4);
    ado::RecordsetPtr rs;
    pasos.Step([&] { SucursalDelUsuario(TC, Sucursal, Letra); });
    pasos.Step([&] {
        if (Letra.trimmed().isEmpty()) Letra = QStringLiteral("X");
    });
    if (!AbreLibros(libros, codigo, Sucursal, Letra, UNegocio, rs, pasos)) return;
    if (rs && rs->EOF_()) {
        Sucursal = QStringLiteral("1");
        Numero = QStringLiteral("1");
        Letra = QStringLiteral("X");
    } else if (rs) {
        Eleccion e{Sucursal, Numero, Letra, PermiteModificar, Fecha, NumeroHasta};
        const bool agotados = Recorre(rs, e, pasos);
        if (pasos.Left()) return;
        Letra = Letra.trimmed();
        if (agotados) Avisa(LibrosAgotados(TC));
    }
    cn.CerrarRecordset(rs);
}

}  // namespace qz::ast
