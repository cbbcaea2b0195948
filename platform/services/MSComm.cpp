/*
 * Wraps a QSerialPort behind a numbered-port interface. SetCommPort picks the number;
 * SetPortOpen(true) resolves it to a device through Dispositivo, opens it and applies Settings and
 * Handshaking; Output writes the text as bytes and blocks until they are sent. Each failure is
 * raised as a VbError with source MSComm and either one of the kErrCom numbers or the
 * invalid-property number. puerto_ owns the port and keeps it after closing, so PortOpen depends
 * on isOpen, not on the object existing.
 */
#include "platform/services/MSComm.h"

#include <QSerialPort>
#include <QStringList>

#include "platform/data/VbError.h"
#include "platform/services/ClsIni.h"
#include "platform/services/CodigoAnsi.h"

namespace qz {

namespace {

const QString kFuente = QStringLiteral("MSComm");
// How long one write may wait on the device before it counts as failed.
constexpr int kEsperaEscrituraMs = 10000;

VbError ErrorCom(long numero, const QString& texto) {
    return VbError(numero, texto, kFuente);
}

VbError SettingsNoValidos() {
    return VbError(kErrInvalidPropertyValue, QStringLiteral("Valor de propiedad no válido"), kFuente);
}

QSerialPort::Parity Paridad(const QString& p) {
    const QString l = p.trimmed().toLower();
    if (l == QLatin1String("n")) return QSerialPort::NoParity;
    if (l == QLatin1String("e")) return QSerialPort::EvenParity;
    if (l == QLatin1String("o")) return QSerialPort::OddParity;
    if (l == QLatin1String("m")) return QSerialPort::MarkParity;
    if (l == QLatin1String("s")) return QSerialPort::SpaceParity;
    throw SettingsNoValidos();
}

QSerialPort::StopBits BitsParada(const QString& s) {
    const QString t = s.trimmed();
    if (t == QLatin1String("1")) return QSerialPort::OneStop;
    if (t == QLatin1String("1.5")) return QSerialPort::OneAndHalfStop;
    if (t == QLatin1String("2")) return QSerialPort::TwoStop;
    throw SettingsNoValidos();
}

}  // namespace

MSComm::MSComm() = default;
MSComm::~MSComm() = default;

void MSComm::SetCommPort(int puerto) {
    // The range is checked before the open state, so an out-of-range number raises 8002 even on an
    // open port. Setting the same number while the port is open is allowed.
    if (puerto < 1 || puerto > 255)
        throw ErrorCom(kErrComPuertoNoValido, QStringLiteral("Número de puerto no válido"));
    if (PortOpen() && puerto != commPort_)
        throw ErrorCom(kErrComPuertoAbierto, QStringLiteral("El puerto ya está abierto"));
    commPort_ = puerto;
}

QString MSComm::Dispositivo(int puerto) const {
    // Port 1 maps to /dev/ttyS0 and port 2 to /dev/ttyS1.
    const QString porDefecto = QStringLiteral("/dev/ttyS%1").arg(puerto - 1);
    // The INI is read only when both the file and the section are set; a blank INI value also
    // falls back to the default device.
    if (ArchivoPuertos.isEmpty() || SeccionPuertos.isEmpty()) return porDefecto;
    QString valor;
    gIni().LeerINI(ArchivoPuertos, SeccionPuertos, QStringLiteral("COM%1").arg(puerto), porDefecto, valor);
    valor = valor.trimmed();
    return valor.isEmpty() ? porDefecto : valor;
}

bool MSComm::PortOpen() const {
    return puerto_ && puerto_->isOpen();
}

void MSComm::SetPortOpen(bool abierto) {
    if (!abierto) {
        // Closing keeps the QSerialPort object; the next open builds a fresh one in Abre.
        if (puerto_) puerto_->close();
        return;
    }
    if (PortOpen()) throw ErrorCom(kErrComPuertoAbierto, QStringLiteral("El puerto ya está abierto"));
    Abre();
}

void MSComm::Abre() {
    // The port is built locally and moved into puerto_ only once it has opened, so a failed open
    // leaves the previous, closed port in place.
    auto puerto = std::make_unique<QSerialPort>();
    puerto->setPortName(Dispositivo(commPort_));
    if (!puerto->open(QIODevice::ReadWrite)) {
        if (puerto->error() == QSerialPort::DeviceNotFoundError)
            throw ErrorCom(kErrComPuertoNoValido, QStringLiteral("Número de puerto no válido"));
        throw ErrorCom(kErrComNoDisponible, QStringLiteral("El hardware no está disponible"));
    }
    puerto_ = std::move(puerto);
    try {
        // If the settings are rejected, the just-opened port is closed before the error is
        // rethrown, so PortOpen is false afterwards.
        AplicaSettings();
    } catch (...) {
        puerto_->close();
        throw;
    }
    // Events reach the handler; the program reads nothing from the port.
    QObject::connect(puerto_.get(), &QSerialPort::readyRead, [this] {
        // The event is stored before the handler runs, so OnComm can read it through CommEvent.
        commEvent_ = comEvReceive;
        if (OnComm) OnComm();
    });
}

void MSComm::AplicaSettings() {
    const QStringList partes = Settings.split(QLatin1Char(','));
    // Exactly four comma-separated parts are required, in the order baud, parity, data bits, stop
    // bits, as in "9600,n,8,1".
    if (partes.size() != 4) throw SettingsNoValidos();
    bool ok = false;
    const int baudios = partes[0].trimmed().toInt(&ok);
    if (!ok || baudios <= 0) throw SettingsNoValidos();
    const int datos = partes[2].trimmed().toInt(&ok);
    // Values outside 5..8 are rejected before the cast, because QSerialPort::DataBits uses those
    // same numbers.
    if (!ok || datos < 5 || datos > 8) throw SettingsNoValidos();
    // Paridad or BitsParada can throw partway, after the baud rate is already set. A setter that
    // returns false gives 8010. Any Handshaking other than comNone selects hardware flow control.
    const bool aplicado = puerto_->setBaudRate(baudios) && puerto_->setParity(Paridad(partes[1])) &&
                          puerto_->setDataBits(static_cast<QSerialPort::DataBits>(datos)) &&
                          puerto_->setStopBits(BitsParada(partes[3])) &&
                          puerto_->setFlowControl(Handshaking == comNone ? QSerialPort::NoFlowControl
                                                                         : QSerialPort::HardwareControl);
    if (!aplicado) throw ErrorCom(kErrComNoDisponible, QStringLiteral("El hardware no está disponible"));
}

void MSComm::Output(const QString& texto) {
    if (!PortOpen()) throw ErrorCom(kErrComNoAbierto, QStringLiteral("El puerto no está abierto"));
    const QByteArray bytes = TextoAAnsi(texto);
    // A short write fails at once. After that, the loop waits up to 10 s at a time until the
    // output buffer is empty.
    if (puerto_->write(bytes) != bytes.size())
        throw ErrorCom(kErrComEscritura, QStringLiteral("Error de escritura en el puerto"));
    while (puerto_->bytesToWrite() > 0) {
        if (!puerto_->waitForBytesWritten(kEsperaEscrituraMs))
            throw ErrorCom(kErrComEscritura, QStringLiteral("Error de escritura en el puerto"));
    }
}

}  // namespace qz
