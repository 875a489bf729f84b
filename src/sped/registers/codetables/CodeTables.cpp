#include "sped/registers/codetables/CodeTables.h"

#include <functional>
#include <map>

namespace vexqz {

namespace {

using Config = RegisterWindow::Config;
using Ref = CodeTableWindow::Reference;

// A code and a description (and maybe a flag) in a table without a company.
Config tabela(const QString& window, const QString& title, const QString& help, const QString& table, int keyWidth,
            int descWidth) {
    Config s;
    s.windowName = window;
    s.title = title;
    s.helpCode = help;
    s.table = table;
    s.keyWidth = keyWidth;
    s.keyLookupSql = QStringLiteral("SELECT Codigo, DESCRICAO as Nome FROM %1 ORDER BY CODIGO").arg(table);
    s.gridSql = QStringLiteral("SELECT CODIGO, DESCRICAO FROM %1 ORDER BY CODIGO").arg(table);
    s.columns = {CodeTableWindow::colunaCodigo(), CodeTableWindow::colunaTexto(QStringLiteral("Descrição"))};
    s.stretchColumns = {1};
    s.fields = {CodeTableWindow::descricao(descWidth, QString())};
    return s;
}

// Adds the yes/no flag after the description: its own column in the grid and statements.
void comFlag(Config& s, const QString& name, const QString& caption, const QString& column, const QString& heading,
             const QString& hint) {
    s.fields.first().next = name;
    s.fields << CodeTableWindow::flag(name, caption, column, hint);
    s.gridSql = QStringLiteral("SELECT CODIGO, DESCRICAO, %1 FROM %2 ORDER BY CODIGO").arg(column, s.table);
    s.columns << CodeTableWindow::colunaCentro(heading);
}

void textos(Config& s, const QString& keyHint, const QString& descHint, const QString& incluir, const QString& alterar,
            const QString& excluir, const QString& blank, const QString& refused, const QString& lookupTitle) {
    s.keyHint = keyHint;
    s.fields.first().hint = descHint;
    s.hintIncluir = incluir;
    s.hintAlterar = alterar;
    s.hintExcluir = excluir;
    s.blankKeyMessage = blank;
    s.deleteRefusedMessage = refused;
    s.keyLookupTitle = lookupTitle;
}

QList<Ref> em(const QStringList& tables, const QString& column) {
    QList<Ref> out;
    for (const QString& t : tables) out << Ref{t, column, false};
    return out;
}

// --- tax situations

void textosSituacao(Config& s) {
    textos(s, QStringLiteral("Sigla do código de situação tributaria. F2 - Consulta código de situação tributaria"),
           QStringLiteral("Descrição do código de situação tributaria"),
           QStringLiteral("Incluir um novo código de situação tributaria"),
           QStringLiteral("Alterar os dados do código da situação tributaria"),
           QStringLiteral("Excluir um código de situação tributaria"),
           QStringLiteral("Código de situação tributaria inválido, verifique e corrija."),
           QStringLiteral("Código de situação tributaria não pode ser excluído, há registros associados a ele."),
           QStringLiteral("Selecione um código de situação tributaria"));
}

void flagCredito(Config& s) {
    comFlag(s, QStringLiteral("chkReprCredito"), QStringLiteral("Representa Crédito"), QStringLiteral("ReprCredito"),
            QStringLiteral("Repr. Crédito"),
            QStringLiteral("Selecione se o código de situação tributaria representa crédito."));
}

Config stPis() {
    Config s = tabela(QStringLiteral("frmTabQZSRFSTPis"),
                    QStringLiteral("Tabela de Códigos da Situação Tributária referente ao Pis/Pasep"),
                    QStringLiteral("12211"), QStringLiteral("QZSRFSTPis"), 2, 150);
    textosSituacao(s);
    flagCredito(s);
    s.references = em({QStringLiteral("QZSFisNFChDp"), QStringLiteral("QZSFisNFCmDp"), QStringLiteral("QZSFisNFEnDp"), QStringLiteral("QZSFisNFPrIt"),
                       QStringLiteral("QZSFisNFSrIt"), QStringLiteral("QZSFisOuAtd"), QStringLiteral("QZSFisOuAtdP"),
                       QStringLiteral("QZSFisOuDcc")},
                      QStringLiteral("STribPIS"));
    return s;
}

Config stCofins() {
    Config s = tabela(QStringLiteral("frmTabQZSRFSTCof"),
                    QStringLiteral("Tabela de Códigos da Situação Tributária referente a Cofins"),
                    QStringLiteral("12212"), QStringLiteral("QZSRFSTCofins"), 2, 150);
    textosSituacao(s);
    flagCredito(s);
    s.gridHint = QStringLiteral(
        "Selecione o registro para alteração, selecione a coluna para ordenação. F2-Copia seleção ");
    // The processes of fixed-asset operations carry the PIS/Pasep code only.
    s.references = em({QStringLiteral("QZSFisNFChDc"), QStringLiteral("QZSFisNFCmDc"), QStringLiteral("QZSFisNFEnDc"), QStringLiteral("QZSFisNFPrIt"),
                       QStringLiteral("QZSFisNFSrIt"), QStringLiteral("QZSFisOuAtd"), QStringLiteral("QZSFisOuDcc")},
                      QStringLiteral("STribCOFINS"));
    return s;
}

Config stIcms() {
    Config s = tabela(QStringLiteral("frmTabQZSRFSTIcms"),
                    QStringLiteral("Tabela de Códigos da Situação Tributária referente ao Icms"),
                    QStringLiteral("12213"), QStringLiteral("QZSRFSTIcms"), 3, 150);
    textosSituacao(s);
    s.references = em({QStringLiteral("QZSFisNFPrIt")}, QStringLiteral("STribICMS"));
    return s;
}

Config stIpi() {
    Config s = tabela(QStringLiteral("frmTabQZSRFSTIpi"),
                    QStringLiteral("Tabela de Códigos da Situação Tributária referente ao IPI"),
                    QStringLiteral("12214"), QStringLiteral("QZSRFSTIPI"), 2, 150);
    textosSituacao(s);
    s.references = em({QStringLiteral("QZSFisNFPrIt")}, QStringLiteral("STribIPI"));
    s.previousCaption = QStringLiteral("&Anterior");
    return s;
}

// --- IPI framing, document situations, CFOP, credit bases

void textosCodigo(Config& s) {
    textos(s, QStringLiteral("Sigla do Código. F2 - Consulta Código"), QStringLiteral("Descrição do Código"),
           QStringLiteral("Incluir um novo Código"), QStringLiteral("Alterar descrição do código"),
           QStringLiteral("Excluir um Código"), QStringLiteral("Código de Código inválido, verifique e corrija."),
           QStringLiteral("Código não pode ser excluído, há registros associados a ele."),
           QStringLiteral("Selecione um Código"));
}

Config enqIpi() {
    Config s = tabela(QStringLiteral("frmTabQZSRFEnqIPI"), QStringLiteral("Tabela de Código de enquadramento legal do IPI"),
                    QStringLiteral("12215"), QStringLiteral("QZSRFEnqIPI"), 3, 150);
    textos(s,
           QStringLiteral(
               "Sigla do código de enquadramento legal do IPI. F2 - Consulta código de enquadramento legal do IPI"),
           QStringLiteral("Descrição do código de enquadramento legal do IPI"),
           QStringLiteral("Incluir um novo código de enquadramento legal do IPI"),
           QStringLiteral("Alterar os dados do código da situação tributaria"),
           QStringLiteral("Excluir um código de enquadramento legal do IPI"),
           QStringLiteral("código de enquadramento legal do IPI inválido, verifique e corrija."),
           QStringLiteral("código de enquadramento legal do IPI não pode ser excluído, há registros associados a ele."),
           QStringLiteral("Selecione um código de enquadramento legal do IPI"));
    s.references = em({QStringLiteral("QZSFisNFPrIt")}, QStringLiteral("EnquadraIPI"));
    s.previousCaption = QStringLiteral("&Anterior");
    return s;
}

Config sitDoc() {
    Config s = tabela(QStringLiteral("frmTabQZSRFSitDoc"), QStringLiteral("Tabela de Códigos de Situação de Documento"),
                    QStringLiteral("12216"), QStringLiteral("QZSRFSitDoc"), 2, 150);
    textosCodigo(s);
    comFlag(s, QStringLiteral("chkCancelado"), QStringLiteral("Cancelado"), QStringLiteral("CANCELADO"),
            QStringLiteral("Cancelado"), QString());
    // Enter in the description passes the box over; the box is reached with Tab or the mouse.
    s.fields.first().next = QStringLiteral("@botao");
    s.references = em({QStringLiteral("QZSFisNFPrM"), QStringLiteral("QZSFisNFEnM"), QStringLiteral("QZSFisNFChM"),
                       QStringLiteral("QZSFisNFCmM"), QStringLiteral("QZSFisNFSrM")},
                      QStringLiteral("Status"));
    s.previousCaption = QStringLiteral("&Anterior");
    return s;
}

Config cfop() {
    Config s = tabela(QStringLiteral("frmTabQZSCFOP"), QStringLiteral("Tabela de Código Fiscal de Operação e Prestação"),
                    QStringLiteral("12217"), QStringLiteral("QZSCFOP"), 4, 500);
    textos(s,
           QStringLiteral("Sigla do Código Fiscal de Operação e Prestação. F2 - Consulta Código Fiscal de Operação e "
                          "Prestação"),
           QStringLiteral("Descrição do Código Fiscal de Operação e Prestação"),
           QStringLiteral("Incluir um novo Código Fiscal de Operação e Prestação"),
           QStringLiteral("Alterar os dados do Código Fiscal de Operação e Prestação"),
           QStringLiteral("Excluir um Código Fiscal de Operação e Prestação"),
           QStringLiteral("Código Fiscal de Operação e Prestação inválido, verifique e corrija."),
           QStringLiteral("Código Fiscal de Operação e Prestação não pode ser excluído, há registros associados a ele."),
           QStringLiteral("Selecione um Código Fiscal de Operação e Prestação"));
    s.fields.first().next = QStringLiteral("txtComplemento");
    RegisterWindow::Field ap = CodeTableWindow::descricao(1000, QStringLiteral("Aplicação do Código Fiscal de Operação e Prestação"));
    ap.name = QStringLiteral("txtComplemento");
    ap.label = QStringLiteral("Aplicação");
    ap.column = QStringLiteral("COMPLEMENTO");
    s.fields << ap;
    s.gridSql = QStringLiteral("SELECT CODIGO, DESCRICAO, COMPLEMENTO FROM QZSCFOP ORDER BY CODIGO");
    s.columns << CodeTableWindow::colunaTexto(QStringLiteral("Aplicação"));
    s.stretchColumns = {1, 2};
    s.wrapRows = true;
    s.references = em({QStringLiteral("QZSFisNFPrIt")}, QStringLiteral("CFOP"));
    s.previousCaption = QStringLiteral("&Anterior");
    return s;
}

Config bcCred() {
    Config s = tabela(QStringLiteral("frmTabQZSRFBCCred"), QStringLiteral("Tabela de Códigos de Base de Cálculo do Crédito"),
                    QStringLiteral("12210"), QStringLiteral("QZSRFBCCred"), 2, 150);
    textosCodigo(s);
    s.references = {Ref{QStringLiteral("QZSFisNFSrIt"), QStringLiteral("CodBCCred"), false}};
    s.references << em({QStringLiteral("QZSFisNFChDc"), QStringLiteral("QZSFisNFChDp"), QStringLiteral("QZSFisNFCmDc"),
                        QStringLiteral("QZSFisNFCmDp"), QStringLiteral("QZSFisNFEnDc"),
                        QStringLiteral("QZSFisNFEnDp"), QStringLiteral("QZSFisOuAtd"), QStringLiteral("QZSFisOuDcc"),
                        QStringLiteral("QZSRegACOFd"), QStringLiteral("QZSRegAPISd")},
                       QStringLiteral("BCCred"));
    s.previousCaption = QStringLiteral("&Anterior");
    return s;
}

// --- credit types, adjustment codes, CT-e types, CPRB detail codes

Config tipoCred() {
    Config s = tabela(QStringLiteral("frmTabQZSRFTipoCred"),
                    QStringLiteral("Tabela de Códigos de Tipo de Crédito para Apuração dos PIS/PASEP e Cofins"),
                    QStringLiteral("12218"), QStringLiteral("QZSRFSTCred"), 3, 150);
    textos(s,
           QStringLiteral("Sigla do Tipo de Crédito para Apuração dos PIS/PASEP e Cofins. F2 - Consulta Tipos de "
                          "Crédito para Apuração dos PIS/PASEP e Cofins"),
           QStringLiteral("Descrição do Tipo de Crédito para Apuração dos PIS/PASEP e Cofins"),
           QStringLiteral("Incluir um novo Tipo de Crédito para Apuração dos PIS/PASEP e Cofins"),
           QStringLiteral("Alterar os dados do Tipo de Crédito para Apuração dos PIS/PASEP e Cofins"),
           QStringLiteral("Excluir um Tipo de Crédito para Apuração dos PIS/PASEP e Cofins"),
           QStringLiteral("Tipo de Crédito para Apuração dos PIS/PASEP e Cofins inválido, verifique e corrija."),
           QStringLiteral("Tipo de Crédito para Apuração dos PIS/PASEP e Cofins não pode ser excluído, há registros "
                          "associados a ele."),
           QStringLiteral("Selecione um Tipo de Crédito para Apuração dos PIS/PASEP e Cofins"));
    s.references = em({QStringLiteral("QZSRegAPIS"), QStringLiteral("QZSRegACOF")}, QStringLiteral("CodTrib"));
    s.previousCaption = QStringLiteral("&Anterior");
    return s;
}

Config ajCred() {
    Config s = tabela(QStringLiteral("frmTabQZSRFAjCred"),
                    QStringLiteral("Tabela de Códigos de Ajuste de Contribuição Previdenciária ou Crédito"),
                    QStringLiteral("12219"), QStringLiteral("QZSRFAjCred"), 2, 150);
    textos(s, QStringLiteral("Sigla do Código. F2 - Consulta Código"), QStringLiteral("Descrição do Código"),
           QStringLiteral("Incluir um novo Código"), QStringLiteral("Alterar descrição do código"),
           QStringLiteral("Excluir um Código"), QStringLiteral("Código de Código inválido, verifique e corrija."),
           QStringLiteral("Código não pode ser excluído, há registros associados a ele."),
           QStringLiteral("Selecione um Código"));
    // The CPRB consolidation adjustments carry the same codes but are not counted.
    s.references = em({QStringLiteral("QZSRegAPISa"), QStringLiteral("QZSRegACOFa")}, QStringLiteral("CodAjCred"));
    s.previousCaption = QStringLiteral("&Anterior");
    return s;
}

Config tipoCFrete() {
    Config s = tabela(QStringLiteral("frmTabQZSRFTipoCFrete"),
                    QStringLiteral("Tabela de Códigos de Tipo de Conhecimento de Transporte Eletrônico"),
                    QStringLiteral("12221"), QStringLiteral("QZSRFTipoCF"), 1, 150);
    textos(s,
           QStringLiteral("Sigla do Tipo de Conhecimento de Transporte Eletrônico. F2 - Consulta Tipos de Conhecimento "
                          "de Transporte Eletrônico"),
           QStringLiteral("Descrição do Tipo de Conhecimento de Transporte Eletrônico"),
           QStringLiteral("Incluir um novo Tipo de Conhecimento de Transporte Eletrônico"),
           QStringLiteral("Alterar os dados do Tipo de Conhecimento de Transporte Eletrônico"),
           QStringLiteral("Excluir um Tipo de Conhecimento de Transporte Eletrônico"),
           QStringLiteral("Tipo de Conhecimento de Transporte Eletrônico inválido, verifique e corrija."),
           QStringLiteral("Tipo de Conhecimento de Transporte Eletrônico não pode ser excluído, há registros associados "
                          "a ele."),
           QStringLiteral("Selecione um Tipo de Conhecimento de Transporte Eletrônico"));
    s.references = em({QStringLiteral("QZSFisNFChM")}, QStringLiteral("TipoCTE"));
    s.previousCaption = QStringLiteral("&Anterior");
    return s;
}

Config detCP() {
    Config s = tabela(QStringLiteral("frmTabQZSRFDetCP"),
                    QStringLiteral("Tabela de Código de detalhamento de registro da Cont. Prev."),
                    QStringLiteral("12223"), QStringLiteral("QZSDetContPrev"), 8, 80);
    // Trimmed and zero-filled on the left: 5, " 5" and 05 are one code.
    s.keyPad = RegisterWindow::Pad::Zero;
    textos(s,
           QStringLiteral("Sigla do Código de detalhamento de registro da Cont. Prev.. F2 - Consulta Código de "
                          "detalhamento de registro da Cont. Prev."),
           QStringLiteral("Descrição do Código de detalhamento de registro da Cont. Prev."),
           QStringLiteral("Incluir um novo Código de detalhamento de registro da Cont. Prev."),
           QStringLiteral("Alterar os dados do código da situação tributaria"),
           QStringLiteral("Excluir um Código de detalhamento de registro da Cont. Prev."),
           QStringLiteral("Código de detalhamento de registro da Cont. Prev. inválido, verifique e corrija."),
           QStringLiteral("Código de detalhamento de registro da Cont. Prev. não pode ser excluído, há registros "
                          "associados a ele."),
           QStringLiteral("Selecione um Código de detalhamento de registro da Cont. Prev."));
    s.references = em({QStringLiteral("QZSFisDetCPrevD")}, QStringLiteral("CodDetalhe"));
    s.wrapHigh = QStringLiteral("ZZZ");
    s.wrapLow = QStringLiteral("   ");
    s.previousCaption = QStringLiteral("&Anterior");
    return s;
}

const std::map<QString, std::function<Config()>>& catalogo() {
    static const std::map<QString, std::function<Config()>> c{
        {QStringLiteral("frmTabQZSRFSTPis"), stPis},        {QStringLiteral("frmTabQZSRFSTCof"), stCofins},
        {QStringLiteral("frmTabQZSRFSTIcms"), stIcms},      {QStringLiteral("frmTabQZSRFSTIpi"), stIpi},
        {QStringLiteral("frmTabQZSRFEnqIPI"), enqIpi},      {QStringLiteral("frmTabQZSRFSitDoc"), sitDoc},
        {QStringLiteral("frmTabQZSCFOP"), cfop},            {QStringLiteral("frmTabQZSRFBCCred"), bcCred},
        {QStringLiteral("frmTabQZSRFTipoCred"), tipoCred},  {QStringLiteral("frmTabQZSRFAjCred"), ajCred},
        {QStringLiteral("frmTabQZSRFTipoCFrete"), tipoCFrete}, {QStringLiteral("frmTabQZSRFDetCP"), detCP},
    };
    return c;
}

}  // namespace

RegisterWindow::Config especificacaoTabelaSped(const QString& windowName) {
    const auto it = catalogo().find(windowName);
    return it == catalogo().end() ? Config{} : it->second();
}

QStringList tabelasSpedConfiguradas() {
    QStringList out;
    for (const auto& [name, f] : catalogo()) out << name;
    return out;
}

CodeTableWindow* novaTabelaSped(const QString& windowName) {
    return new CodeTableWindow(especificacaoTabelaSped(windowName));
}

}  // namespace vexqz
