#pragma once
// The service notes' one way to their tables (QZSFisNFSrM and its details QZSFisNFSrIt,
// QZSFisNFSrIm, QZSFisNFSrPr, QZSFisNFSrCm): the note key, read, one INSERT per table, a change
// that only writes over the row the window read, delete with every detail, replace by key, and
// the batch-delete selection. The note window, its detail windows, the batch delete and the
// host import use it.
//
// A note is always deleted with all its details (also one without lines): details left behind
// would come back under the next note stored with that key. A replaced note is deleted and
// inserted in one transaction, so a failed insert keeps the old note whole.
#include <QString>
#include <QVariantList>
#include <QVector>

#include "common/Valor.h"
#include "frame/document/DocumentProtocol.h"
#include "frame/document/DocumentTable.h"
#include "platform/Database.h"

namespace vexqz {

// The six key columns every service-note table begins with.
struct ChaveNotaServico {
    QString empresa, unidade, tipoNota, participante, numero, serie;
    QVariantList valores() const { return {empresa, unidade, tipoNota, participante, numero, serie}; }
    // Blank-padded to the widths of the columns, in column order.
    QVariantList params() const;
};

struct CabecalhoNotaServico {
    ChaveNotaServico chave;
    QString subserie, status = QStringLiteral("00"), codNfse, dataEmissao, dataConclusao = QStringLiteral("00000000");
    Valor valorTotalServ, valorTotalDesc, baseCalcPis, valorTotPis, valorRetPis, baseCalcCofins, valorTotCofins,
        valorRetCofins, valorIss;
    QString tipoPagamento = QStringLiteral("1");
};

struct LinhaNotaServico {
    QString linha, servico, descricao, origem;
    Valor valorTotalServ, valorTotalDesc;
    QString codBcCred, stribPis;
    Valor baseCalcPis, aliqPis, valorPis;
    QString stribCofins;
    Valor baseCalcCofins, aliqCofins, valorCofins;
    QString codigoConta, centroCusto;
};

struct NotaServico {
    CabecalhoNotaServico cabecalho;
    QVector<LinhaNotaServico> linhas;
};

namespace nfs {
const DocumentTable& cabecalhos();
const DocumentTable& linhas();
const DocumentTable& importacoes();
const DocumentTable& complementos();
const DocumentTable& processos();
// "CODIGOEMP = ? AND ... AND SERIE = ?" over the six key columns, in params() order.
QString condicaoChave(const QString& alias = {});
QVariantList valores(const CabecalhoNotaServico& c);
QVariantList valores(const LinhaNotaServico& l);
QVariantList chaveDetalhe(const ChaveNotaServico& nota, const QVariant& detalhe);
// A line number as stored: the last three of "000" and the digits ("7" -> "007"); nothing when
// the text is not plain digits or gives line 000.
std::optional<QString> linhaArmazenada(const QString& texto);
}  // namespace nfs

// The final number the batch delete offers: left so, it takes every number (and "SN").
inline const QString kNumeroFinalNotasServico = QStringLiteral("999999999");

// The selection of the batch delete. Numbers compare by value (150 lies inside 100 to 200);
// "SN" as both bounds selects the notes without number only; a typed bound may be as long as
// the stored number (60).
struct FiltroExclusaoNotasServico {
    QString empresa, unidade;
    bool propria = true, terceiro = true;
    bool porEmissao = true, porExecucao = true;
    QString dataInicial, dataFinal;  // YYYYMMDD; blank leaves that side open
    QString numeroInicial, numeroFinal = kNumeroFinalNotasServico;
    QString participanteInicial, participanteFinal = QStringLiteral("ZZZZZZZZZZZZZZ");
    bool cancelados = false;
};
// Checks of the number and participant bounds: an empty message when they pass, else the message
// and which field ("numero" or "participante") takes the focus.
struct RecusaFiltro {
    QString mensagem, campo;
};
RecusaFiltro verificaFaixas(const FiltroExclusaoNotasServico& f);
ExclusaoLote exclusaoLote(const FiltroExclusaoNotasServico& f);

class InsercoesJuntas;

class ServiceNoteGateway {
public:
    explicit ServiceNoteGateway(Database& db) : m_db(db) {}

    bool existe(const ChaveNotaServico& chave) const;
    std::optional<QSqlRecord> le(const ChaveNotaServico& chave) const;
    int contaLinhas(const ChaveNotaServico& chave) const;
    void insereCabecalho(const CabecalhoNotaServico& c);
    // The note with every detail, in one transaction; answers the notes deleted (0 or 1).
    int exclui(const ChaveNotaServico& chave);
    // Deletes the stored note (if any) with its details and inserts the new one with its lines,
    // in one transaction (joining the caller's when one is open). Throws DatabaseError after the
    // rollback.
    void substitui(const NotaServico& nota);
    // The note replaced in a unit of an import (juntas.juntando()): the stored one's removal
    // and the rows of the new one and its lines gathered with the unit's others, inserted after
    // every removal of the unit. A note stored meanwhile, or a key twice in the unit, makes the
    // unit fail on its key; it is then taken again one note at a time.
    void junta(const NotaServico& nota, InsercoesJuntas& juntas);

private:
    Database& m_db;
};

}  // namespace vexqz
