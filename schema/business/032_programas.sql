-- Code tables that maintenance programmes are tied to (a programme names a
-- table, one of its columns and a value). The programme editor lists the
-- tables whose names match '%V_TA_%'.

-- Oil types: the equipment master keeps one in V_MA_MANTENIMIENTOS.Aceite.
CREATE TABLE V_TA_TIPOACEITES (
    CODIGO NVARCHAR(4) NOT NULL PRIMARY KEY,
    DESCRIPCION NVARCHAR(100) NULL
);
