#pragma once
// The serial-port control: a numbered port with its line settings, opened,
// written to and closed by the program. Port n is the device the station INI
// names under the key "COM" + n of the control's section, else /dev/ttyS(n-1).
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class QSerialPort;

namespace qz {

// The control's own failures, with the numbers its callers may test.
constexpr long kErrComPuertoNoValido = 8002;  // no such port, or a port number out of range
constexpr long kErrComPuertoAbierto = 8005;   // the port is already open
constexpr long kErrComNoDisponible = 8010;    // the device exists but cannot be used
constexpr long kErrComNoAbierto = 8012;       // the port is not open
constexpr long kErrComEscritura = 8020;       // the bytes could not be written

// Events handed to OnComm.
enum ComEvento { comEvReceive = 2 };
// Handshaking values.
enum ComHandshake { comNone = 0 };

class MSComm {
public:
    MSComm();
    ~MSComm();
    MSComm(const MSComm&) = delete;
    MSComm& operator=(const MSComm&) = delete;

    // 1 and up; changing it while the port is open raises 8005.
    int CommPort() const { return commPort_; }
    void SetCommPort(int puerto);

    // "baud,parity,data,stop" as "9600,n,8,1"; read when the port opens.
    QString Settings = QStringLiteral("9600,n,8,1");
    int Handshaking = comNone;

    // Where the port numbers are mapped: an INI file and section (none: the default devices).
    QString ArchivoPuertos;
    QString SeccionPuertos;
    // The device of port n.
    QString Dispositivo(int puerto) const;

    bool PortOpen() const;
    // Opening a missing device raises 8002, one that cannot be used 8010; closing a closed port does nothing.
    void SetPortOpen(bool abierto);

    // Sends the text one byte per character (Windows-1252) and returns once the
    // bytes are written.
    void Output(const QString& texto);

    // The last event, and the handler run on each one.
    int CommEvent() const { return commEvent_; }
    std::function<void()> OnComm;

private:
    void Abre();
    void AplicaSettings();

    int commPort_ = 1;
    int commEvent_ = 0;
    std::unique_ptr<QSerialPort> puerto_;
};

}  // namespace qz
