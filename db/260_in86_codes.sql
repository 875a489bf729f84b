-- What the imports of the IN86 chart of accounts, natures of operation and cost centres
-- read from the host tables, added to the host tables the other scripts create; and the
-- CPRB detail table by account that the chart's delete guard counts (a count that cannot
-- run refuses the delete, so every counted table exists).

-- The host's charts of accounts: the chart's currency and, per account, the date of its
-- last change, its classification, result flag and name.
ALTER TABLE PLANO ADD COLUMN Moeda VARCHAR(5);
ALTER TABLE PLANODETALHE ADD COLUMN DATAATUAL DATE;
ALTER TABLE PLANODETALHE ADD COLUMN GRUPO VARCHAR(20);
ALTER TABLE PLANODETALHE ADD COLUMN RESULTADO VARCHAR(1);
ALTER TABLE PLANODETALHE ADD COLUMN DESCRICAO VARCHAR(45);

-- The short description of a host fiscal code (the nature's description).
ALTER TABLE GRLACOFI ADD COLUMN ACOFI_DESC_RED VARCHAR(45);

-- The registration date of a host application, YYYYMMDD (the cost centre's date).
ALTER TABLE GRLAAPLC ADD COLUMN AAPLC_DATA_CAD VARCHAR(8);

CREATE TABLE IF NOT EXISTS QZSFisDetCPrevC (
    CODIGOEMP       VARCHAR(2)    NOT NULL,
    CODIGOUNIDADE   VARCHAR(8)    NOT NULL,
    DATAINICIAL     VARCHAR(8)    NOT NULL,
    DATAFINAL       VARCHAR(8)    NOT NULL,
    CODATIVIDADE    VARCHAR(8)    NOT NULL,
    ALIQUOTA        NUMERIC(7,4)  NOT NULL,
    CODIGOCONTA     VARCHAR(28)   NOT NULL,
    PRIMARY KEY (CODIGOEMP, CODIGOUNIDADE, DATAINICIAL, DATAFINAL, CODATIVIDADE, ALIQUOTA, CODIGOCONTA)
);
