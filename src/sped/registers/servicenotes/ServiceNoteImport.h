#pragma once
// The import of service notes from the host's tables for one unit and period, in up to three
// kinds: notes issued by the company (NFS-e and receivables without NFS-e), notes of third
// parties from the receiving module's receipts, and notes of third parties from payables with
// NFS-e data.
//
// Each kind first creates the SPED participants (and, for receipts, the items) its documents
// use and the registers lack. A document whose participant still cannot be found is not
// written; the run names them in one message at its end, and so the notes whose write failed.
// Every other document becomes one
// note written through the service-note gateway: the note stored under its key is replaced
// whole, with its lines already carrying their accounts, in one transaction, so a failure keeps
// the old note. A record locked by another station stops the run.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QHash>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include "frame/document/InsercoesJuntas.h"
#include "sped/registers/documents/SqlComposto.h"
#include "sped/registers/servicenotes/ServiceNoteGateway.h"

class QWidget;

namespace vexqz {

// Document models kept by the other SPED registers (communication included): a receipt of one of
// them is no service note, and the window's look-up of receipt types leaves them out too.
inline const QString kModelosOutrosRegistros = QStringLiteral(
    "('01', '1B', '04', '55', '06', '28', '29', '07', '08', '8B', '09', '10', '11', '26', '27', '57', '63', '65', "
    "'66', '67', '21', '22', '62')");

struct ParametrosImportacaoServicos {
    QString unidade;                 // 8 characters
    QString dataInicial, dataFinal;  // YYYYMMDD
    bool propria = true, terceirosNrm = true, terceirosCpa = true;
    // Notes issued by the company.
    QString docCrbInicial, docCrbFinal = QStringLiteral("ZZZZZZZZZZ");
    Valor percBC, percPis, percCofins;
    QString servico, stribPis, stribCofins, codBcCred;
    bool exportacao = false;
    // Receipts.
    QString docEntInicial, docEntFinal = QStringLiteral("ZZZZZ");
    QString codBcCredTer;
    bool soCredito = true;
    // Payables.
    QString docCpInicial, docCpFinal = QStringLiteral("ZZZZZZZZZZ");
    Valor percBCEnt, percPisCp, percCofinsCp;
    QString servicoCp, stribPisCp, stribCofinsCp, codBcCredCp;
    bool importacao = false;
};

struct ResultadoImportacaoServicos {
    int notas[3] = {0, 0, 0};  // notes written per kind
    int falhas = 0;            // documents whose write failed (the old note kept)...
    QStringList naoGravadas;   // ...each with the cause, told once at the end of the run
    QStringList semParticipante;  // documents not written: their participant could not be created
    bool interrompida = false;
};

// The note's situation from the host: "02" when the NFS-e is cancelled ("C" in the city of São
// Paulo, "02" elsewhere), else "00".
QString situacaoNotaPropria(const QString& cidade, const QString& statusHost);
// The PIS/Pasep or Cofins value of a base at a rate (zero when the rate is not above zero).
Valor valorContribuicao(Valor base, Valor aliquota);
// The share of a value that forms the base: valor × percentual / 100.
Valor parcela(Valor valor, Valor percentual);

class ImportacaoNotasServico {
public:
    explicit ImportacaoNotasServico(const ParametrosImportacaoServicos& parametros, QWidget* janela = nullptr);
    ResultadoImportacaoServicos executa();

private:
    using Sql = docs::SqlComposto;
    void propria(ResultadoImportacaoServicos& r);
    void recebimentos(ResultadoImportacaoServicos& r);
    void pagamentos(ResultadoImportacaoServicos& r);
    Sql filtroRecebimentos() const;
    Sql filtroPagamentos() const;
    QString condicaoRps(const QString& n, const QString& d) const;
    // Creates the participants of (TIPO, CLIENTE) rows that the register lacks, as the notes are
    // written (leHost); a lost connection marks r stopped.
    void incluiParticipantes(ResultadoImportacaoServicos& r, const Sql& selecao);
    // The company's ISS rate (iss) or ISS base share from its parameters, read once per run.
    Valor percentualPadrao(bool iss);
    // The same from the contract the host row carries, the company's when it names none.
    Valor percentualContrato(const QSqlRecord& row, bool iss);
    QString origemParticipante(const QString& participante);
    // The receiving account of a host item (16 characters), read once per run.
    QString contaItem(const QString& item);
    // Writes the note unless its participant is missing; counts it in kind k.
    // The rows of a host read, each handed to importa, until the run stops (StatementReuse and
    // WriteBatch through forEachHostRow); a lost connection stops it, told there.
    // fim, when given, runs once the rows are handed, before the last notes gathered go: a
    // section that writes a note once the next row shows it complete writes its last one there.
    void leHost(ResultadoImportacaoServicos& r, const QString& sql, const QVariantList& params,
                const std::function<void(const QSqlRecord&)>& importa, const std::function<void()>& fim = {});
    void grava(int k, const NotaServico& nota, const QString& documento, ResultadoImportacaoServicos& r);
    bool semNotas(const QString& mensagem);
    // A look-up of the register that failed (told by its box) stops the run: nothing is
    // written on its answer. Answers falhou.
    bool consultaFalhou(ResultadoImportacaoServicos& r, bool falhou);

    ParametrosImportacaoServicos m_p;
    QWidget* m_janela;
    QString m_cidade;
    ImportacaoDocumentos m_importacao;
    // Participants found in the register and their origin, read once per run.
    QHash<QString, bool> m_cadastrados;
    QHash<QString, QString> m_origens;
    QHash<QString, QString> m_contasItem;
    std::optional<Valor> m_percentuaisPadrao[2];
    // The notes a unit replaces removed, then its rows inserted, one statement a table.
    InsercoesJuntas m_juntas;
};

}  // namespace vexqz
