#pragma once
// The goods notes' one way to their tables (QZSFisNFPrM and its details QZSFisNFPrIt, QZSFisNFPrIm,
// QZSFisNFPrCm, QZSFisNFPrPr): the note key, read, one INSERT per table, a change that only writes
// over the row the window read, delete with every detail, replace by key, and the sum check of
// the details against the note. The note window, its detail windows and both imports use it.
//
// A note is replaced whole: the note stored under the same key is deleted with all its details
// and the new one inserted, in one transaction. When any statement fails the transaction is
// rolled back, so the old note stays as it was and nothing of the new one is stored.
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QVector>
#include <vector>

#include "common/Valor.h"
#include "frame/document/DocumentTable.h"
#include "platform/Database.h"

namespace vexqz {

class InsercoesJuntas;

// The seven key columns every goods-note table begins with.
struct ChaveNota {
    QString empresa, unidade, tipoNota, modelo, participante, numero, serie;
    // Blank-padded to the widths of the columns, in column order.
    QVariantList params() const;
};

struct CabecalhoNotaMercadoria {
    ChaveNota chave;
    QString status, codNfse, dataEmissao, dataEntSai;  // dates YYYYMMDD
    Valor valorTotal, valorTotalDesc, valorAbatNTrib, valorTotalMerc, valorTotalFrete, valorTotalSeg,
        valorTotalDesp, baseCalcIcms, valorTotIcms, baseCalcIcmsSt, valorTotIcmsSt, valorTotIpi, valorTotPis,
        valorTotPisSt, valorTotCofins, valorTotCofinsSt;
    QString tipoPagamento, tipoFrete, propriaTerceiro;
};

struct LinhaNotaMercadoria {
    QString linha, mercadoria, descricao;
    Valor quantidade;
    QString unidMedida;
    Valor valorTotalMerc, valorTotalDesc;
    QString movFisicoMerc, stribIcms, cfop, naturezaOper;
    Valor baseCalcIcms, aliqIcms, valorIcms, baseCalcIcmsSt, aliqIcmsSt, valorIcmsSt;
    QString periodoApur = QStringLiteral("0"), stribIpi = QStringLiteral("00"), enquadraIpi = QStringLiteral("000");
    Valor baseCalcIpi, aliqIpi, valorIpi;
    QString stribPis = QStringLiteral("00");
    Valor baseCalcPis, aliqPis, qtdBaseCalcPis, qtdAliqPis, valorPis;
    QString stribCofins = QStringLiteral("00");
    Valor baseCalcCofins, aliqCofins, qtdBaseCalcCofins, qtdAliqCofins, valorCofins;
    QString codigoConta;
};

struct ProcessoNotaMercadoria {
    QString numeroProc, origem;
};

struct NotaMercadoria {
    CabecalhoNotaMercadoria cabecalho;
    QVector<LinhaNotaMercadoria> linhas;
    QVector<ProcessoNotaMercadoria> processos;
};

namespace notas {
// The tables, configured once: the note (with its details) and each detail by its own key.
const DocumentTable& cabecalhos();
const DocumentTable& linhas();
const DocumentTable& importacoes();
const DocumentTable& complementos();
const DocumentTable& processos();
// "CODIGOEMP = ? AND ... AND SERIE = ?" over the seven key columns, in params() order.
QString condicaoChave(const QString& alias = {});
// The values of the non-key columns, in the order of the table's configuration.
QVariantList valores(const CabecalhoNotaMercadoria& c);
QVariantList valores(const LinhaNotaMercadoria& l);
QVariantList valores(const ProcessoNotaMercadoria& p);
// A detail's key: the note's followed by the detail's own.
QVariantList chaveDetalhe(const ChaveNota& nota, const QVariant& detalhe);
}  // namespace notas

class GoodsNoteGateway {
public:
    explicit GoodsNoteGateway(Database& db) : m_db(db) {}

    // Where a replacement failed: while deleting the stored note, or while inserting the new one.
    enum class Etapa { Exclusao, Inclusao };

    bool existe(const ChaveNota& chave) const;
    std::optional<QSqlRecord> le(const ChaveNota& chave) const;
    // The note's header: key + the values of notas::valores(CabecalhoNotaMercadoria) order.
    void insereCabecalho(const ChaveNota& chave, const QVariantList& valores);
    // Deletes the stored note (if any) with its details and inserts the new one (registering
    // the natures of operation its lines name and the natures register lacks), all in one
    // transaction (joining the caller's when one is open). Throws DatabaseError after the
    // rollback; *etapa tells which part failed. naturezas: as for registraNaturezas.
    void substitui(const NotaMercadoria& nota, Etapa* etapa = nullptr, QSet<QString>* naturezas = nullptr);

    // For a unit of notes written together (ImportacaoDocumentos::juntaUnidade): the stored
    // note's removal and the new note's rows gathered into juntas, which writes them with the
    // unit's others; the natures its lines name registered at once, as substitui does.
    void junta(const NotaMercadoria& nota, InsercoesJuntas& juntas, QSet<QString>* naturezas = nullptr);

    // For a run that replaces many notes in one transaction: the statements that replace the
    // note sent ahead (sendAhead), *enviadas counting those sent. False when one could not be
    // sent so (SQLite, a value only the driver writes): the caller answers those sent and
    // replaces the note with substitui. The natures are registered before (registraNaturezas).
    // guardada false: nothing is stored under the note's key (guardadas), so no delete is sent.
    bool enviaSubstituicao(const NotaMercadoria& nota, int* enviadas, bool guardada = true);
    // For each note of the list, whether anything is stored under its key (the note or any of
    // its details), in one read on a server; elsewhere each answers true (the delete asks).
    std::vector<bool> guardadas(const std::vector<NotaMercadoria>& lista) const;

    // Natures of operation the lines name and QZNatOperacao lacks, registered with the note.
    // naturezas, when given, holds the keys (natureKey) of natures known registered, which are not
    // asked again, and gains those found or registered here: a run's cache, bounded by the
    // register, that its owner drops when a write it saw is undone.
    void registraNaturezas(const NotaMercadoria& nota, QSet<QString>* naturezas = nullptr);
    static QString natureKey(const QString& empresa, const QString& natureza);

    // The sum check of the note's lines (LIN1..LIN12, LINT) and import operations (IMP3, IMP5,
    // IMPT) against its totals (DivergeTotaisNotaProduto).
    static bool divergeTotais(const QString& situacao, const QString& chaveSoma, const ChaveNota& nota,
                              const QString& linha, Valor valor);

private:
    Database& m_db;
};

}  // namespace vexqz
