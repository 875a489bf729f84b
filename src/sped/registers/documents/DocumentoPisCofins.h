#pragma once
// The acquisition documents with PIS/Pasep and Cofins rows (energy, water and gas; transport;
// communication): one module configured per kind. A kind names its four tables (document,
// PIS/Pasep rows, Cofins rows, processes), whether its key holds the note type, what keys its
// tax rows (the tax situation, or the freight nature) and the sum check its tax windows run.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

#include "common/Valor.h"
#include "frame/document/DocumentTable.h"
#include "platform/Database.h"

namespace vexqz::docs {

// One tax (PIS/Pasep or Cofins) of a kind: what its twin window shows and writes.
struct Imposto {
    bool pis = true;
    QString janela;            // objectName ("frmMovQZSNfEnDp")
    QString titulo;            // caption before the user and date
    QString sufixoControles;   // "PIS" or "COFINS" (txtSTribPIS, txtBCCOFINS, ...)
    QString colunaCst, colunaBase, colunaAliquota, colunaValor;
    QString tabelaCst;         // QZSRFSTPis / QZSRFSTCofins
    QString rotuloCst, rotuloBase, rotuloValor;
    QString msgCstBranco, msgCstAusente;
    QString dicaCst, dicaAliquota, dicaBase, dicaValor;
    QString tituloConsultaCst, sqlConsultaCst;
    QString somaTotal, somaValor, somaFim;  // "PIS1", "PIS2", "PIST"
    const DocumentTable* tabela = nullptr;
};

// The sum check of a tax window: the check key, the document's key values (in key order),
// the key value of the row being edited (left out of the sum) and the typed value. True when
// the document's totals are passed (or fall short, for the closing key).
using SomaDocumento =
    std::function<bool(const QString& chave, const QVariantList& documento, const QString& excluido, Valor valor)>;

struct Modulo {
    QString prefixo;           // "QZSFisNFEn"
    bool tipoNota = false;     // the key holds TIPONOTA after the unit
    // Every document is one of a third party (TIPONOTA "E"): no issuer to choose, and the batch
    // delete takes a document only when both its dates lie in the period.
    bool apenasTerceiros = false;
    // The tax rows are keyed by the freight nature (INDNATFRETE), the tax situation being a field.
    bool chaveNatureza = false;
    SomaDocumento soma;        // empty: no sum check
    QString menu;              // mnuMovQZSNfEn
    QString rotuloNumero = QStringLiteral("Número da NF");
    QString descricaoDocumento;  // "Energia Elétrica, Água canalizada ou Gás" (hints of the tax windows)
    QString dicaNumero;          // hint of the number (empty: named after descricaoDocumento)
    QString janelaProcesso, tituloProcesso;
    QString dicaProcIncluir, dicaProcAlterar, dicaProcExcluir;
    QString tituloGradePis, tituloGradeCofins;
    // The tax and process windows show "&Excluir" before "&Alterar".
    bool excluirAntes = false;
    // The tax and process windows' Tab reaches the document's locked key after their buttons.
    bool chaveAposBotoes = false;
    // The tax grids show the tax situation's code unheaded and its description under "S.Trib.".
    bool descricaoCstNaGrade = false;
    // The label and hint of the tax windows' total.
    QString rotuloTotal = QStringLiteral("Valor total dos itens");
    QString dicaTotal = QStringLiteral("Informe o valor total dos itens.");
    Imposto pis, cofins;
    const DocumentTable* cabecalho = nullptr;
    const DocumentTable* processos = nullptr;

    const DocumentTable& tabelaImposto(bool ehPis) const { return ehPis ? *pis.tabela : *cofins.tabela; }
    const Imposto& imposto(bool ehPis) const { return ehPis ? pis : cofins; }
    // "CODIGOEMP = ? AND ... AND SERIE = ?" over the document key.
    QString condicaoDocumento(const QString& alias = {}) const { return cabecalho->keyCondition(alias); }
    // Every table of the document, details first: what a delete removes.
    QStringList tabelasDetalhe() const { return cabecalho->config().details; }
};

// The columns of a kind's PIS/Pasep and Cofins grids, in their order: what a double click on a
// row hands to the tax window, too.
enum class ColunaImposto { Natureza, Cst, DescricaoCst, BaseCredito, Total, Base, Aliquota, Valor, Conta };
QList<ColunaImposto> colunasGradeImposto(const Modulo& m);

const Modulo& energia();
const Modulo& transporte();
const Modulo& comunicacao();

// The freight natures with the texts the grids and windows show.
QStringList naturezasFrete();
// The text of a freight nature ("" for an unknown code).
QString textoNaturezaFrete(const QString& codigo);
// The text of a process origin ("1", "3", "9"; another code as stored, without its blanks).
QString textoOrigemProcesso(const QString& codigo);

// Shown when a delete or a change finds no document under the key on screen.
inline const QString kMsgChaveNaoEncontradaDocumento =
    QStringLiteral("Registro não encontrado para a chave informada, nada foi alterado. Verifique e corrija");

// Counts the PIS/Pasep and Cofins rows of a document.
int contaImpostos(Database& db, const Modulo& m, const QVariantList& chave);
// Deletes a document with every row that hangs from it (processes too, whether it has tax rows
// or not), in one transaction. Answers the documents deleted (0: nothing under the key).
int excluiDocumento(Database& db, const Modulo& m, const QVariantList& chave);

}  // namespace vexqz::docs
