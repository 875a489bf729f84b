-- SPED participants, items, units of measure, item genres and the federal service codes
-- (records 0150, 0190 and 0200), and the host tables their imports read. Tables other areas
-- read or write too are created with their key only, each further column on its own line.

-- Units of measure (record 0190); no company column: every company shares them.
CREATE TABLE IF NOT EXISTS QZSUnidMedida (
    UNIDMEDIDA          VARCHAR(6)   NOT NULL,
    PRIMARY KEY (UNIDMEDIDA)
);
ALTER TABLE QZSUnidMedida ADD COLUMN DESCRICAO VARCHAR(80);

-- Item genres; shared by every company.
CREATE TABLE IF NOT EXISTS QZSGeneroItem (
    CODIGO              VARCHAR(2)   NOT NULL,
    PRIMARY KEY (CODIGO)
);
ALTER TABLE QZSGeneroItem ADD COLUMN DESCRICAO VARCHAR(500);

-- Service groups and services of the federal list of Lei Complementar 116/03.
CREATE TABLE IF NOT EXISTS QZSCODSERVGRP (
    CODSERVGRP          VARCHAR(2)   NOT NULL,
    PRIMARY KEY (CODSERVGRP)
);
ALTER TABLE QZSCODSERVGRP ADD COLUMN DESCRICAO VARCHAR(4000);

CREATE TABLE IF NOT EXISTS QZSCODSERVFED (
    CodServGrp          VARCHAR(2)   NOT NULL,
    CodServFed          VARCHAR(5)   NOT NULL,
    PRIMARY KEY (CodServGrp, CodServFed)
);
ALTER TABLE QZSCODSERVFED ADD COLUMN DESCRICAO VARCHAR(4000);

-- Host units of measure.
CREATE TABLE IF NOT EXISTS GRLAUNIM (
    AUNIM_CODIGO        VARCHAR(4)   NOT NULL,
    PRIMARY KEY (AUNIM_CODIGO)
);
ALTER TABLE GRLAUNIM ADD COLUMN AUNIM_DESCRICAO VARCHAR(80);

-- Host general parameters: the 'PDRA' / 'PARAM-SIS' row holds the default unit.
CREATE TABLE IF NOT EXISTS GRLATABS (
    ATABS_TABELA        VARCHAR(4)   NOT NULL,
    ATABS_CODIGO_ALFA   VARCHAR(15)  NOT NULL,
    PRIMARY KEY (ATABS_TABELA, ATABS_CODIGO_ALFA)
);
ALTER TABLE GRLATABS ADD COLUMN ATABS_DESC_ABREV VARCHAR(30);

-- Host asset module: its items and its assets.
CREATE TABLE IF NOT EXISTS CADITENS (
    CODIGOEMP           VARCHAR(2)   NOT NULL,
    CODIGOITEM          VARCHAR(16)  NOT NULL,
    PRIMARY KEY (CODIGOEMP, CODIGOITEM)
);
ALTER TABLE CADITENS ADD COLUMN DESCRICAO VARCHAR(80);

CREATE TABLE IF NOT EXISTS CADBENS (
    CODIGOEMP           VARCHAR(2)   NOT NULL,
    NumeroBem           VARCHAR(10)  NOT NULL,
    PRIMARY KEY (CODIGOEMP, NumeroBem)
);
ALTER TABLE CADBENS ADD COLUMN CODIGOITEM VARCHAR(16);
ALTER TABLE CADBENS ADD COLUMN UNIDADEMEDIDA VARCHAR(6);
