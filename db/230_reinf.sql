-- EFD-Reinf registers: administrative and judicial processes with their suspensions
-- (R-1070), the service-type codes, the service documents taken and rendered with their
-- lines (R-2010, R-2020) and the references of the retentions not withheld because of a
-- process. The process tables keep their dates in DATE columns; the others keep dates as
-- "YYYYMMDD" and months as "YYYYMM" text. Amounts take up to 922337203685477 with 2 decimals.

CREATE TABLE QZSRfContPr (
    CODIGOEMP      VARCHAR(2)  NOT NULL,
    CODIGOUNIDADE  VARCHAR(8)  NOT NULL,
    TipoProcesso   VARCHAR(1)  NOT NULL,
    NumeroProc     VARCHAR(21) NOT NULL,
    DtIniVal       DATE,
    DtFimVal       DATE,
    Autoria        VARCHAR(1),
    UfVara         VARCHAR(2),
    MunVara        VARCHAR(7),
    idVara         VARCHAR(4),
    StatusEv       VARCHAR(1),
    UltEnvio       DATE,
    PRIMARY KEY (CODIGOEMP, CODIGOUNIDADE, TipoProcesso, NumeroProc)
);

CREATE TABLE QZSRfContPrSu (
    CODIGOEMP      VARCHAR(2)  NOT NULL,
    CODIGOUNIDADE  VARCHAR(8)  NOT NULL,
    TipoProcesso   VARCHAR(1)  NOT NULL,
    NumeroProc     VARCHAR(21) NOT NULL,
    CodSusp        VARCHAR(14) NOT NULL,
    IndSusp        VARCHAR(2),
    DtDecisao      DATE,
    IndDeposito    VARCHAR(1),
    StatusEv       VARCHAR(1),
    UltEnvio       DATE,
    PRIMARY KEY (CODIGOEMP, CODIGOUNIDADE, TipoProcesso, NumeroProc, CodSusp)
);

-- One table of service codes for every company.
CREATE TABLE QZSRfServico (
    CodServico     VARCHAR(9)   NOT NULL,
    DESCRICAO      VARCHAR(100),
    PRIMARY KEY (CodServico)
);

CREATE TABLE QZSRfNFSrM (
    CODIGOEMP      VARCHAR(2)   NOT NULL,
    CODIGOUNIDADE  VARCHAR(8)   NOT NULL,
    TIPONOTA       VARCHAR(1)   NOT NULL,
    CnpjPrestador  VARCHAR(14)  NOT NULL,
    NUMERO         VARCHAR(15)  NOT NULL,
    SERIE          VARCHAR(5)   NOT NULL,
    TInscEstabTom  VARCHAR(1),
    InscEstabTom   VARCHAR(14),
    IndObra        VARCHAR(1),
    IndCPRB        VARCHAR(1),
    DATAEMISSAO    VARCHAR(8),
    VALORTOTALSERV NUMERIC(17,2),
    Observacao     VARCHAR(250),
    PRIMARY KEY (CODIGOEMP, CODIGOUNIDADE, TIPONOTA, CnpjPrestador, NUMERO, SERIE)
);

CREATE INDEX QZSRfNFSrM_TOMADOR ON QZSRfNFSrM (CODIGOEMP, CODIGOUNIDADE, TIPONOTA, CnpjPrestador, TInscEstabTom, InscEstabTom, DATAEMISSAO);

CREATE TABLE QZSRfNFSrIt (
    CODIGOEMP      VARCHAR(2)   NOT NULL,
    CODIGOUNIDADE  VARCHAR(8)   NOT NULL,
    TIPONOTA       VARCHAR(1)   NOT NULL,
    CnpjPrestador  VARCHAR(14)  NOT NULL,
    NUMERO         VARCHAR(15)  NOT NULL,
    SERIE          VARCHAR(5)   NOT NULL,
    Servico        VARCHAR(9)   NOT NULL,
    ValorBaseRet   NUMERIC(17,2),
    ValorRetencao  NUMERIC(17,2),
    ValorRetSub    NUMERIC(17,2),
    ValorNRetPrinc NUMERIC(17,2),
    ValorServ15    NUMERIC(17,2),
    ValorServ20    NUMERIC(17,2),
    ValorServ25    NUMERIC(17,2),
    ValorAdicional NUMERIC(17,2),
    ValorNRetAdic  NUMERIC(17,2),
    PRIMARY KEY (CODIGOEMP, CODIGOUNIDADE, TIPONOTA, CnpjPrestador, NUMERO, SERIE, Servico)
);

CREATE INDEX QZSRfNFSrIt_SERVICO ON QZSRfNFSrIt (Servico);

CREATE TABLE QZSRfNFSrPr (
    CODIGOEMP      VARCHAR(2)   NOT NULL,
    CODIGOUNIDADE  VARCHAR(8)   NOT NULL,
    TIPONOTA       VARCHAR(1)   NOT NULL,
    CnpjPrestador  VARCHAR(14)  NOT NULL,
    TInscEstabTom  VARCHAR(1)   NOT NULL,
    InscEstabTom   VARCHAR(14)  NOT NULL,
    MesApuracao    VARCHAR(6)   NOT NULL,
    TipoProcesso   VARCHAR(1)   NOT NULL,
    NumeroProc     VARCHAR(21)  NOT NULL,
    CodSusp        VARCHAR(14),
    ValorRetPrinc  NUMERIC(17,2),
    PRIMARY KEY (CODIGOEMP, CODIGOUNIDADE, TIPONOTA, CnpjPrestador, TInscEstabTom, InscEstabTom, MesApuracao,
                 TipoProcesso, NumeroProc)
);

CREATE INDEX QZSRfNFSrPr_PROCESSO ON QZSRfNFSrPr (CODIGOEMP, CODIGOUNIDADE, TipoProcesso, NumeroProc, CodSusp);

CREATE TABLE QZSRfNFSrPa (
    CODIGOEMP      VARCHAR(2)   NOT NULL,
    CODIGOUNIDADE  VARCHAR(8)   NOT NULL,
    TIPONOTA       VARCHAR(1)   NOT NULL,
    CnpjPrestador  VARCHAR(14)  NOT NULL,
    TInscEstabTom  VARCHAR(1)   NOT NULL,
    InscEstabTom   VARCHAR(14)  NOT NULL,
    MesApuracao    VARCHAR(6)   NOT NULL,
    TipoProcesso   VARCHAR(1)   NOT NULL,
    NumeroProc     VARCHAR(21)  NOT NULL,
    CodSusp        VARCHAR(14),
    ValorRetAdic   NUMERIC(17,2),
    PRIMARY KEY (CODIGOEMP, CODIGOUNIDADE, TIPONOTA, CnpjPrestador, TInscEstabTom, InscEstabTom, MesApuracao,
                 TipoProcesso, NumeroProc)
);

CREATE INDEX QZSRfNFSrPa_PROCESSO ON QZSRfNFSrPa (CODIGOEMP, CODIGOUNIDADE, TipoProcesso, NumeroProc, CodSusp);

-- The suspension processes of the contribution on gross revenue name a process and one of
-- its suspensions: they are here so that a process delete can count and remove them with
-- its other references. The CPRB registers that write them build on this table.
CREATE TABLE QZSRfDetCPrevP (
    CODIGOEMP      VARCHAR(2)   NOT NULL,
    CODIGOUNIDADE  VARCHAR(8)   NOT NULL,
    DataInicial    VARCHAR(8)   NOT NULL,
    DataFinal      VARCHAR(8)   NOT NULL,
    CodAtividade   VARCHAR(8)   NOT NULL,
    TipoProcesso   VARCHAR(1)   NOT NULL,
    NumeroProc     VARCHAR(21)  NOT NULL,
    CodSusp        VARCHAR(14),
    ValorCPRBSusp  NUMERIC(17,2),
    PRIMARY KEY (CODIGOEMP, CODIGOUNIDADE, DataInicial, DataFinal, CodAtividade, TipoProcesso, NumeroProc)
);

CREATE INDEX QZSRfDetCPrevP_PROCESSO ON QZSRfDetCPrevP (CODIGOEMP, CODIGOUNIDADE, TipoProcesso, NumeroProc, CodSusp);

-- Contribution on gross revenue (CPRB), R-2060. The regime row of a unit and month holds
-- the establishment totals; its key is its first three columns, in this order (the grid
-- sorts by column position).
CREATE TABLE QZSRfRegACPrev (
    CODIGOEMP      VARCHAR(2)    NOT NULL,
    CODIGOUNIDADE  VARCHAR(8)    NOT NULL,
    MesApuracao    VARCHAR(6)    NOT NULL,
    ValorRecTot    NUMERIC(17,2),
    ValorRecAtv    NUMERIC(17,2),
    ValorRecAtvOut NUMERIC(17,2),
    Observacao     VARCHAR(2000),
    PRIMARY KEY (CODIGOEMP, CODIGOUNIDADE, MesApuracao)
);

-- The contribution of a unit, period (within one month) and activity.
CREATE TABLE QZSRfDetCPrev (
    CODIGOEMP      VARCHAR(2)    NOT NULL,
    CODIGOUNIDADE  VARCHAR(8)    NOT NULL,
    DataInicial    VARCHAR(8)    NOT NULL,
    DataFinal      VARCHAR(8)    NOT NULL,
    CodAtividade   VARCHAR(8)    NOT NULL,
    ValorRecAtv    NUMERIC(17,2),
    ValorRecExc    NUMERIC(17,2),
    ValorRecAdc    NUMERIC(17,2),
    BaseCalcRec    NUMERIC(17,2),
    ValorContPrev  NUMERIC(17,2),
    Observacao     VARCHAR(2000),
    PRIMARY KEY (CODIGOEMP, CODIGOUNIDADE, DataInicial, DataFinal, CodAtividade)
);

-- Adjustments of a contribution row: one per type ("0" reduction, "1" increase) and code.
CREATE TABLE QZSRfDetCPrevA (
    CODIGOEMP      VARCHAR(2)    NOT NULL,
    CODIGOUNIDADE  VARCHAR(8)    NOT NULL,
    DataInicial    VARCHAR(8)    NOT NULL,
    DataFinal      VARCHAR(8)    NOT NULL,
    CodAtividade   VARCHAR(8)    NOT NULL,
    TpAjuste       VARCHAR(1)    NOT NULL,
    CodAjuste      VARCHAR(2)    NOT NULL,
    ValorAjuste    NUMERIC(17,2),
    Descricao      VARCHAR(20),
    DataRefAj      VARCHAR(6),
    PRIMARY KEY (CODIGOEMP, CODIGOUNIDADE, DataInicial, DataFinal, CodAtividade, TpAjuste, CodAjuste)
);

-- No window writes this table; the regime delete counts and removes its rows of the month.
CREATE TABLE QZSRfRegCCPrev (
    CODIGOEMP      VARCHAR(2)    NOT NULL,
    CODIGOUNIDADE  VARCHAR(8)    NOT NULL,
    MESAPURACAO    VARCHAR(6)    NOT NULL
);

CREATE INDEX QZSRfRegCCPrev_MES ON QZSRfRegCCPrev (CODIGOEMP, CODIGOUNIDADE, MESAPURACAO);
