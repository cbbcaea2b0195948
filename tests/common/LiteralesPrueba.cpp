#include "common/LiteralesPrueba.h"

#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <cmath>

#include "platform/data/SqlTokenizer.h"
#include "platform/data/SqliteBackend.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/Dialogs.h"

namespace qz::test {
namespace {

struct Enviada {
    QString sql;
    bool rechazada = false;  // the engine refused it
};

// What one run of a builder sent and showed.
struct Corrida {
    std::vector<Enviada> sentencias;
    QStringList avisos;  // boxes and dialogs, in order
    long error = 0;      // the number of a failure that reached the caller
};

Corrida* gCorrida = nullptr;
BaseGrabada* gBase = nullptr;

class BackendGrabador : public ado::Backend {
public:
    BackendGrabador(std::unique_ptr<ado::Backend> real, QString motor)
        : real_(std::move(real)), motor_(std::move(motor)) {}
    QString Engine() const override { return motor_; }
    bool IsOpen() const override { return real_->IsOpen(); }
    void Close() override { real_->Close(); }
    std::vector<ado::ResultSet> Run(const QString& sql, const std::vector<QVariant>& params) override {
        if (!gCorrida) return real_->Run(sql, params);
        Corrida& corrida = *gCorrida;
        corrida.sentencias.push_back({sql});
        const size_t i = corrida.sentencias.size() - 1;
        try {
            return real_->Run(sql, params);
        } catch (const ado::DbFailure&) {
            corrida.sentencias[i].rechazada = true;
            throw;
        }
    }
    long long LastIdentity() override { return real_->LastIdentity(); }
    void SetTimeout(int seconds) override { real_->SetTimeout(seconds); }
    std::vector<ado::ColumnInfo> TableColumns(const QString& table) override {
        return real_->TableColumns(table);
    }
    QString DatabaseName() const override { return real_->DatabaseName(); }

private:
    std::unique_ptr<ado::Backend> real_;
    QString motor_;
};

// Every box is noted and left with Cancel: the run goes on as a user who
// declines would let it.
class DialogosAnotados : public DialogService {
public:
    int MsgBox(const QString& text, int, const QString& title) override {
        Anota(title + QStringLiteral(": ") + text);
        return vbCancel;
    }
    QString InputBox(const QString& prompt, const QString&, const QString&) override {
        Anota(prompt);
        return {};
    }
    int ShowModal(QObject& dialog) override {
        Anota(dialog.objectName());
        return 0;
    }
    bool PideLogin(SolicitudLogin&) override { return false; }
    QString Busca(const SolicitudBusqueda&) override { return {}; }

private:
    static void Anota(const QString& aviso) {
        if (gCorrida) gCorrida->avisos << aviso;
    }
};

Corrida Corre(const Constructor& c, const QString& valor) {
    if (gBase) gBase->Restaura();
    Corrida corrida;
    gCorrida = &corrida;
    auto previo = SetDialogService(std::make_unique<DialogosAnotados>());
    try {
        c.construye(valor);
    } catch (const VbError& e) {
        corrida.error = e.Number;
    } catch (const std::exception& e) {
        ADD_FAILURE() << c.nombre << " with " << valor.toStdString() << ": " << e.what();
    }
    SetDialogService(std::move(previo));
    gCorrida = nullptr;
    return corrida;
}

// The value with each apostrophe turned into a letter: it takes the same paths.
QString Gemelo(const QString& valor) {
    return QString(valor).replace(QLatin1Char('\''), QLatin1Char('q'));
}

// A value too long for its column stays one literal: the database refuses it whole.
bool AvisoDeRechazo(const QString& aviso) {
    return aviso.contains(TypeMismatchError({}).Description) ||
           aviso.contains(OverflowError({}).Description) ||
           aviso.contains(QString::number(ado::kNativeTruncated) + QStringLiteral(" : "));
}

// A type mismatch, or an overflow of a code that must be a whole number,
// raised to the caller or shown by the builder's own error answer.
bool Rechazada(const Corrida& c) {
    if (c.error == kErrTypeMismatch || c.error == kErrOverflow) return true;
    return std::any_of(c.avisos.begin(), c.avisos.end(), AvisoDeRechazo);
}

// A text literal, or a quoted name (a password on Oracle is one).
bool EsLiteral(const sql::Token& t) {
    return t.kind == sql::TokenKind::String || t.kind == sql::TokenKind::Identifier;
}

// The statement's tokens with every literal's content left out.
QString Forma(const QString& sentencia) {
    QStringList partes;
    for (const sql::Token& t : sql::Tokenize(sentencia)) {
        if (!sql::IsSignificant(t)) continue;
        if (EsLiteral(t))
            partes << QStringLiteral("'?'");
        else if (t.kind == sql::TokenKind::Number)
            partes << QStringLiteral("0");
        else
            partes << t.text.toUpper();
    }
    return partes.join(QLatin1Char(' '));
}

// A number outside a literal that is no finite number; "" when none.
QString NumeroNoFinito(const QString& sentencia) {
    for (const sql::Token& t : sql::Tokenize(sentencia)) {
        if (t.kind == sql::TokenKind::Word) {
            for (const char* palabra : {"INF", "INFINITY", "NAN"})
                if (sql::IsWord(t, palabra)) return t.text;
        } else if (t.kind == sql::TokenKind::Number) {
            bool ok = false;
            const double d = t.text.toDouble(&ok);
            if (ok && !std::isfinite(d)) return t.text;
        }
    }
    return {};
}

// The value's last word when it holds an apostrophe: only a literal that kept
// the value whole holds it (a search may turn the blanks into wildcards).
QString Marca(const QString& valor) {
    const QString palabra = valor.mid(valor.lastIndexOf(QLatin1Char(' ')) + 1);
    return palabra.contains(QLatin1Char('\'')) ? palabra : QString();
}

bool LlegoEnUnLiteral(const Corrida& c, const QString& marca) {
    for (const Enviada& e : c.sentencias)
        for (const sql::Token& t : sql::Tokenize(e.sql)) {
            if (!EsLiteral(t)) continue;
            const QString contenido = t.kind == sql::TokenKind::String ? sql::StringValue(t) : sql::NameOf(t);
            if (contenido.contains(marca, Qt::CaseInsensitive)) return true;
        }
    return false;
}

std::string Texto(const Corrida& c) {
    QString s = QStringLiteral("error %1").arg(c.error);
    for (const QString& a : c.avisos) s += QStringLiteral("\n  box: ") + a;
    for (const Enviada& e : c.sentencias)
        s += QStringLiteral("\n  sql%1: %2")
                 .arg(e.rechazada ? QStringLiteral(" (refused)") : QString(), e.sql);
    return s.toStdString();
}

void Compara(const Constructor& c, const QString& valor, const Corrida& h, const Corrida& g) {
    SCOPED_TRACE(std::string(c.nombre) + " with [" + valor.toStdString() + "]\nvalue run: " + Texto(h) +
                 "\ntwin run: " + Texto(g));
    for (const Enviada& e : h.sentencias) EXPECT_EQ(NumeroNoFinito(e.sql), QString()) << e.sql.toStdString();
    for (const Corrida* corrida : {&h, &g})
        for (const QString& aviso : corrida->avisos)
            EXPECT_TRUE(AvisoDeRechazo(aviso) || (c.aviso && aviso.contains(QLatin1String(c.aviso))))
                << "unexpected box: " << aviso.toStdString();
    if (Rechazada(h)) return;
    EXPECT_FALSE(Rechazada(g));
    EXPECT_EQ(h.error, g.error);
    EXPECT_EQ(h.avisos.size(), g.avisos.size());
    ASSERT_EQ(h.sentencias.size(), g.sentencias.size());
    for (size_t i = 0; i < h.sentencias.size(); ++i) {
        EXPECT_EQ(Forma(h.sentencias[i].sql), Forma(g.sentencias[i].sql));
        EXPECT_EQ(h.sentencias[i].rechazada, g.sentencias[i].rechazada);
    }
    // Where the twin reached a literal, the value did too, whole.
    const QString marca = Marca(valor);
    if (!marca.isEmpty() && LlegoEnUnLiteral(g, Gemelo(marca))) {
        EXPECT_TRUE(LlegoEnUnLiteral(h, marca)) << "no literal holds " << marca.toStdString();
    }
}

QString Copia(const QString& ruta) {
    return ruta + QStringLiteral(".inicial");
}

}  // namespace

const QStringList& ValoresHostiles() {
    static const QStringList valores{QStringLiteral("O'Neil"),
                                     QStringLiteral("inf"),
                                     QStringLiteral("nan"),
                                     QStringLiteral("1e999"),
                                     QString(),
                                     QStringLiteral("x' OR '1'='1")};
    return valores;
}

void Anota(const QString& sentencia) {
    if (gCorrida) gCorrida->sentencias.push_back({sentencia});
}

ado::ConnectionPtr ConexionGrabada(const QString& ruta, const QString& motor) {
    return std::make_shared<ado::Connection>(
        std::make_unique<BackendGrabador>(std::make_unique<ado::SqliteBackend>(ruta), motor));
}

BaseGrabada::BaseGrabada(QString ruta) : ruta_(std::move(ruta)) {
    gBase = this;
    Conecta();
}

BaseGrabada::~BaseGrabada() {
    gBase = nullptr;
}

void BaseGrabada::Conecta() {
    const QString proveedor = gConexion().ProveedorDatos;
    gConexion().Desconectar();
    gConexion().Adjuntar(ConexionGrabada(ruta_), QStringLiteral("SQLITE"), QStringLiteral("TEST"));
    gConexion().ProveedorDatos = proveedor;
}

void BaseGrabada::Guarda() {
    gConexion().Desconectar();
    QFile::remove(Copia(ruta_));
    EXPECT_TRUE(QFile::copy(ruta_, Copia(ruta_)));
    Conecta();
}

void BaseGrabada::Restaura() {
    gConexion().Desconectar();
    QFile::remove(ruta_);
    EXPECT_TRUE(QFile::copy(Copia(ruta_), ruta_));
    Conecta();
}

ProgramDbGrabada::ProgramDbGrabada(bool demo)
    : db(demo), grabada(db.folder.File(QStringLiteral("TEST.db"))) {}

void VerificaLiterales(const Constructor& constructor) {
    if (gBase) gBase->Guarda();
    bool algunaSentencia = false;
    for (const QString& valor : ValoresHostiles()) {
        const Corrida h = Corre(constructor, valor);
        const Corrida g = Corre(constructor, Gemelo(valor));
        Compara(constructor, valor, h, g);
        algunaSentencia = algunaSentencia || !h.sentencias.empty();
    }
    EXPECT_TRUE(algunaSentencia) << constructor.nombre << " built no statement at all";
}

}  // namespace qz::test
