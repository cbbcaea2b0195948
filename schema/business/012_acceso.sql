-- The access log, the users' menu rights it names the task from, and the cash boxes.

CREATE TABLE Control_Acceso (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    Maquina NVARCHAR(100) NULL,
    Usuario NVARCHAR(50) NULL,
    Formulario NVARCHAR(100) NULL,
    Tarea NVARCHAR(100) NULL,
    Ingreso DATETIME NULL,
    NombreUsuario NVARCHAR(50) NULL,
    EGRESO DATETIME NULL
);

CREATE TABLE TA_MENU (
    Clave NVARCHAR(20) NOT NULL PRIMARY KEY,
    Proceso NVARCHAR(255) NULL,
    Nombre NVARCHAR(100) NULL
);

CREATE TABLE TA_TAREAS (
    USUARIO NVARCHAR(50) NOT NULL,
    TAREA NVARCHAR(20) NOT NULL,
    PRIMARY KEY (USUARIO, TAREA)
);

CREATE TABLE V_TA_Cajas (
    IdCajas NVARCHAR(4) NOT NULL PRIMARY KEY,
    Descripcion NVARCHAR(50) NULL
);
