-- Host tables the application shell reads and writes: companies, units, users,
-- company access, function rights and registry, screen settings, active connections.
-- Later scripts widen these tables with the columns their own windows keep.

CREATE TABLE EMPRESA (
    Codigo          VARCHAR(2)   NOT NULL PRIMARY KEY,
    Nome            VARCHAR(60)  NOT NULL,
    NomeAbrev       VARCHAR(20),
    TipoEmpresa     VARCHAR(1),
    CodigoEmpresa   VARCHAR(5),
    MOEDAPADRAO     VARCHAR(5),
    ENDCOBRANCA     VARCHAR(3),
    ENDPAGAMENTO    VARCHAR(3),
    USAKRU          VARCHAR(1),
    ESTADO          VARCHAR(2),
    CGC             VARCHAR(14)
);

CREATE TABLE UNIDADE (
    CODIGOEMP       VARCHAR(2)   NOT NULL,
    CODIGO          VARCHAR(8)   NOT NULL,
    Nome            VARCHAR(60),
    NomeAbrev       VARCHAR(20),
    CGC             VARCHAR(14),
    PRIMARY KEY (CODIGOEMP, CODIGO)
);

CREATE TABLE GRLAMATR (
    AMATR_MATRICULA   VARCHAR(15)  NOT NULL PRIMARY KEY,
    AMATR_NOME        VARCHAR(80),
    AMATR_SENHA       VARCHAR(128) NOT NULL,
    AMATR_RENOVA      VARCHAR(8)   NOT NULL,
    AMATR_STS_ATIVA   VARCHAR(1)   NOT NULL,
    AMATR_EMPRESA_C   VARCHAR(1),
    AMATR_EMPRESA_F   VARCHAR(1),
    AMATR_EMPRESA_R   VARCHAR(1),
    AMATR_EMPRESA_T   VARCHAR(1),
    AMATR_EMPRESA_O   VARCHAR(1)
);

CREATE TABLE PERMISSAOQZ (
    CodigoEmp       VARCHAR(2)   NOT NULL,
    Matricula       VARCHAR(15)  NOT NULL,
    DataAtual       TIMESTAMP,
    MatrAtual       VARCHAR(15),
    PRIMARY KEY (CodigoEmp, Matricula)
);

CREATE TABLE PARAMQZAMB (
    USUARIO         VARCHAR(15)  NOT NULL PRIMARY KEY,
    AMBTELAS        VARCHAR(1)   NOT NULL,
    RESAJUSTADA     VARCHAR(1)   NOT NULL
);

CREATE TABLE PARAMIMP (
    LOCALANEXO      VARCHAR(254)
);

CREATE TABLE VEXQZMENUSEL (
    FUNCAO          VARCHAR(8)   NOT NULL PRIMARY KEY,
    DESCRICAO       VARCHAR(80),
    NOME            VARCHAR(80),
    MODULO          VARCHAR(80)
);

CREATE TABLE AUTORIZAMATRQZ (
    CODIGOEMP       VARCHAR(2)   NOT NULL,
    MATRICULA       VARCHAR(15)  NOT NULL,
    FUNCAO          VARCHAR(8)   NOT NULL,
    DESCRICAO       VARCHAR(30),
    DATAATUAL       TIMESTAMP,
    MATRATUAL       VARCHAR(15),
    PRIMARY KEY (CODIGOEMP, MATRICULA, FUNCAO)
);

CREATE TABLE INFOCONEX (
    CODIGOMATRICULA VARCHAR(15)  NOT NULL,
    APLICACAO       VARCHAR(15)  NOT NULL,
    CONEXAO         VARCHAR(40),
    DATAATUAL       TIMESTAMP,
    PRIMARY KEY (CODIGOMATRICULA, APLICACAO)
);
