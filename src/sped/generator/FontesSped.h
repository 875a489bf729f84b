#pragma once
// The source of every record of the EFD-Contribuições file: one routine per record,
// named Fonte and the record, each answering the SELECT that draws that record's rows
// for the company and the period, with its values as bound parameters.
//
// The small detail records of the documents (A110, C110, C120, C501, D101 ...) are drawn
// per establishment, not per document: one query gives the details of all the
// establishment's documents of the period, ordered by the document key exactly as its
// header source orders the documents, so the writer walks both side by side. The lines
// (A170, C170), the bulk of the file, are read so too on a server: one query per
// establishment, not a round trip per document, which sorts only the documents and fetches
// each one's lines by the lines' key, so the lines stream without a sort of them all. On
// SQLite, where a statement run again costs no round trip, they are read one document at a
// time by the table's key instead, which spares sorting every line of the establishment
// before the first is written.
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace vexqz {

struct ConsultaSped {
    QString sql;
    QVariantList parametros;
};

class FontesSped {
public:
    // empresa: the login company; inicio, fim: the period as DDMMYYYY (the window's fields);
    // comunicacao: the layout has the communication documents (D500 to D509), which then
    // take the place of the CPRB months in the choice of the establishments and add their
    // participants, texts and accounts to block 0.
    FontesSped(const QString& empresa, const QString& inicioDDMMAAAA, const QString& fimDDMMAAAA,
               const QString& dialeto = {}, bool comunicacao = false);

    QString inicio() const { return m_ini; }  // YYYYMMDD
    QString fim() const { return m_fim; }
    QString mesInicio() const { return m_ini.left(6); }
    QString mesFim() const { return m_fim.left(6); }

    // The codes the goods-note lines of the period use (item, line unit, nature, account per
    // establishment), gathered once per run into a temporary table that the sources of
    // 0190, 0200, 0400 and 0500 read, instead of reading the lines once for each record.
    static QString TabelaUsados();
    QStringList CriaUsados() const;
    ConsultaSped PreencheUsados() const;
    QString RemoveUsados() const;

    // Block 0.
    ConsultaSped FonteDadosEmpresa() const;
    ConsultaSped Fonte0140() const;
    ConsultaSped Fonte0140Consolidada() const;
    ConsultaSped Fonte0145(const QString& unidade) const;
    ConsultaSped Fonte0150(const QString& unidade) const;
    ConsultaSped Fonte0150Consolidada(const QString& unidade) const;
    ConsultaSped Fonte0190(const QString& unidade) const;
    // Without the detailed lists: the registered units among the items' inventory units.
    static ConsultaSped Fonte0190DosItens(const QStringList& unidades);
    ConsultaSped Fonte0200(const QString& unidade) const;
    ConsultaSped Fonte0200Consolidada(const QString& unidade) const;
    ConsultaSped Fonte0400(const QString& unidade) const;
    ConsultaSped Fonte0450(const QString& unidade) const;
    ConsultaSped Fonte0500(bool com0145) const;
    ConsultaSped Fonte0500Consolidada(bool com0145 = false) const;
    ConsultaSped Fonte0600() const;
    ConsultaSped BuscaContaReferencial(const QString& conta) const;
    ConsultaSped FonteParticipante(const QString& codigo) const;

    // Block A.
    ConsultaSped FonteA010() const;
    ConsultaSped FonteA100(const QString& unidade) const;
    ConsultaSped FonteA110(const QString& unidade) const;
    ConsultaSped FonteA111(const QString& unidade) const;
    ConsultaSped FonteA120(const QString& unidade) const;
    ConsultaSped FonteA170(const QString& unidade) const;
    // The lines of one document, its key bound as chaveA100 gives it.
    static QString FonteA170Documento();

    // Block C.
    ConsultaSped FonteC010() const;
    ConsultaSped FonteC100(const QString& unidade) const;
    ConsultaSped FonteC110(const QString& unidade) const;
    ConsultaSped FonteC111(const QString& unidade) const;
    ConsultaSped FonteC120(const QString& unidade) const;
    ConsultaSped FonteC170(const QString& unidade) const;
    // The lines of one document, its key bound as chaveC100 gives it.
    static QString FonteC170Documento();
    ConsultaSped FonteC500(const QString& unidade) const;
    ConsultaSped FonteC501(const QString& unidade) const;
    ConsultaSped FonteC505(const QString& unidade) const;
    ConsultaSped FonteC509(const QString& unidade) const;

    // Block D.
    ConsultaSped FonteD010() const;
    ConsultaSped FonteD100(const QString& unidade) const;
    ConsultaSped FonteD101(const QString& unidade) const;
    ConsultaSped FonteD105(const QString& unidade) const;
    ConsultaSped FonteD111(const QString& unidade) const;
    // Communication documents taken by the unit (entered in the period, issued by its end).
    ConsultaSped FonteD500(const QString& unidade) const;
    ConsultaSped FonteD501(const QString& unidade) const;
    ConsultaSped FonteD505(const QString& unidade) const;
    ConsultaSped FonteD509(const QString& unidade) const;

    // Block F. The process sources take the operation's key as read from its row.
    ConsultaSped FonteF010() const;
    ConsultaSped FonteF010Consolidada() const;
    ConsultaSped FonteF100(const QString& unidade) const;
    ConsultaSped FonteF111(const QVariantList& chaveOperacao) const;    // company, unit, INDOPER, participant, item, date
    ConsultaSped FonteF120(const QString& unidade) const;
    ConsultaSped FonteF129(const QVariantList& chaveOperacao) const;    // the operation's 13 key columns, in the table's key order
    ConsultaSped FonteF130(const QString& unidade) const;
    ConsultaSped FonteF139(const QVariantList& chaveOperacao) const;
    ConsultaSped FonteF500(const QString& unidade) const;
    // The F525 rows of one F500 group: its tax situations, model, CFOP, account, text and
    // its rates exactly as stored.
    ConsultaSped FonteF525(const QString& unidade, const QVariantList& grupoF500) const;
    ConsultaSped FonteF600(const QString& unidade) const;

    // Blocks M, P and 1.
    ConsultaSped FonteApuracaoCredito(const QString& contribuicao) const;  // "PIS" or other (Cofins)
    ConsultaSped FonteM105(const QString& contribuicao, const QVariant& referencia, const QVariant& codTrib) const;
    ConsultaSped FonteM110(const QString& contribuicao, const QVariant& referencia, const QVariant& codTrib) const;
    ConsultaSped FonteP010() const;
    ConsultaSped FonteP100(const QString& unidade) const;
    ConsultaSped FonteP110(const QVariantList& chaveDetalhe) const;  // the seven key columns of the P100 row
    ConsultaSped FonteP199(const QVariantList& chaveDetalhe) const;
    ConsultaSped FonteP200(const QString& unidade) const;
    ConsultaSped FonteP210(const QVariantList& chaveConsolidacao) const;  // company, unit, month
    ConsultaSped Fonte1900() const;

    // The key columns by which a header source orders its documents; its detail
    // sources order by the same columns first.
    static QStringList chaveA100();
    static QStringList chaveC100();
    static QStringList chaveC500();
    static QStringList chaveD100();
    static QStringList chaveD500();

private:
    // A server's dialect (not SQLite's, which reads the lines per document).
    bool servidor() const { return m_dialeto.compare(QLatin1String("POSTGRESQL"), Qt::CaseInsensitive) == 0; }
    QString m_empresa;
    QString m_ini;
    QString m_fim;
    QString m_dialeto;
    bool m_comunicacao = false;
};

}  // namespace vexqz
