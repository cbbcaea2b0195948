-- Reminders of the calendar the incident form writes (type code "NVDD" with
-- the follow-up entry's number), and the memos the procedure
-- QZ_ENVIAR_MEMO_ADMIN leaves for a user on the embedded database.
CREATE TABLE CalendarEvents (
    EventID INT IDENTITY(1,1) PRIMARY KEY,
    NombreAgenda NVARCHAR(50) NULL,
    Subject NVARCHAR(255) NULL,
    Body NTEXT NULL,
    StartDateTime DATETIME NULL,
    EndDateTime DATETIME NULL,
    IsReminder INT NULL,
    ReminderMinutesBeforeStart INT NULL,
    RecurrenceState INT NULL,
    BusyStatus INT NULL,
    location NVARCHAR(255) NULL,
    ImportanceLevel INT NULL,
    LabelID INT NULL,
    ScheduleID INT NULL,
    RecurrencePatternID INT NULL,
    IsRecurrenceExceptionDeleted INT NULL,
    IsAllDayEvent INT NULL,
    IsMeeting INT NULL,
    IsPrivate INT NULL,
    RemainderSoundFile NVARCHAR(255) NULL,
    CustomPropertiesXMLData NTEXT NULL,
    CustomIconsIDs NVARCHAR(255) NULL,
    tc NVARCHAR(4) NULL,
    IdComprobante NVARCHAR(20) NULL,
    Mantenimiento NVARCHAR(25) NULL,
    Cuenta NVARCHAR(15) NULL
);

CREATE TABLE MV_MEMOS (
    ID INT IDENTITY(1,1) PRIMARY KEY,
    FECHAHORA DATETIME NULL,
    REMITENTE NVARCHAR(50) NULL,
    DESTINATARIO NVARCHAR(50) NULL,
    ASUNTO NVARCHAR(255) NULL,
    TEXTO NTEXT NULL
);
