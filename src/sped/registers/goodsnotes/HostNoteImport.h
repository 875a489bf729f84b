#pragma once
// The import of goods notes from the host's tables for one unit and period: own sales notes
// (VNDANFCD/VNDANFLN, section 0), receipts of notes issued by third parties (ADMANRMC/ADMANRMI,
// section 1) and receipts of notes issued by the unit itself (section 2).
//
// Each section first creates the SPED participants and items its notes use and the registers
// lack, then writes every note through the goods-note writer: the note stored under the same
// key is replaced whole, in one transaction, with its lines already carrying their IPI framing
// and account. Both steps read the host's rows as they come, never the whole period at once,
// with their statements kept prepared and, on a server, their transactions written in batches.
// On a server the notes come with their lines in one read, and a few dozen notes are written in
// one unit of the batch, their statements sent without waiting for each answer: a note refused
// there is listed, those before it are written again, and the run ends at it.
#include <QHash>
#include <QSet>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "sped/registers/documents/SqlComposto.h"
#include "sped/registers/goodsnotes/GoodsNoteGateway.h"

class QWidget;

namespace vexqz {

struct ParametrosImportacaoHost {
    QString unidade;                  // 8 characters
    QString dataInicial, dataFinal;   // YYYYMMDD
    bool emissaoPropria = true;       // section 0
    bool emissaoTerceiros = true;     // section 1
    bool propriaEntrada = false;      // section 2
    QString docSaiInicial, docSaiFinal = QStringLiteral("ZZZZZ");
    QString docEntInicial, docEntFinal = QStringLiteral("ZZZZZ");
    QString docNfeEntInicial, docNfeEntFinal = QStringLiteral("ZZZZZ");
    bool soComDuplicata = true;       // section 0: only notes with instalments
    bool soCreditoTerceiros = true;   // section 1: only credit-bearing PIS/Cofins situations
    bool soCreditoPropria = false;    // section 2: the same
};

struct ResultadoImportacaoHost {
    int notas[3] = {0, 0, 0};  // notes written per section
    int ignoradas = 0;         // receipts already in the energy or communication registers
    bool interrompida = false; // a failure ended the run
    // The notes counted as written and then not stored after all, each with the database's
    // reason: the note that failed, and those its batch took with it when its commit failed.
    QStringList naoGravadas;
};

class ImportacaoNotasHost {
public:
    explicit ImportacaoNotasHost(const ParametrosImportacaoHost& parametros, QWidget* janela = nullptr);
    ResultadoImportacaoHost executa();

    // The host freight condition as the note's freight indicator (GRLACETR); "9" when unknown.
    QString indicadorFrete(const QString& condicao);
    // The IPI framing of an item and fiscal code at the unit (CSTADCIT/GRLATCST); "999" when none.
    QString enquadramentoIpi(const QString& item, const QString& codigoFiscal);

private:
    using Sql = docs::SqlComposto;
    void secao(int s, ResultadoImportacaoHost& r);
    Sql filtroVendas() const;
    Sql filtroRecebimentos(int s) const;
    Sql consultaNotas(int s) const;
    Sql comLinhas(int s, const Sql& notas) const;
    struct PartesLinhas;
    static PartesLinhas partesLinhas(int s);
    Sql consultaLinhas(int s, const QSqlRecord& nota);
    NotaMercadoria montaCabecalho(int s, const QSqlRecord& nota);
    template <class Linha>
    LinhaNotaMercadoria montaLinha(const Linha& linha);
    void completaLinhas(int s, NotaMercadoria& nota);
    bool jaEmOutroRegistro(const NotaMercadoria& n);
    bool temNotasDaUnidade(const QString& tabela, const ChaveNota& k);
    static QVariantList chaveOutroRegistro(const ChaveNota& k);
    // Takes the group's receipts that jaEmOutroRegistro would skip out of it, counted as skipped.
    void tiraOutrosRegistros(ResultadoImportacaoHost& r);
    QString contaItem(const QString& tipo, const QString& empresa, const QString& unidade, const QString& item);
    void incluiCadastros(int s, const Sql& filtro, ResultadoImportacaoHost& r);
    // A note read whole: skipped (a receipt another register holds) or queued to be written.
    void concluiNota(int s, NotaMercadoria nota, ResultadoImportacaoHost& r);
    // Writes the notes queued, in one unit of the run's batch; a note refused there is listed
    // and ends the run, the notes before it written again. A batch refused at its commit has its
    // groups written so again, each alone.
    void gravaGrupo(int s, ResultadoImportacaoHost& r);
    // gravaGrupo of a group of the batch refused at its commit, the notes queued meanwhile kept.
    void gravaDeNovo(int s, std::vector<NotaMercadoria> grupo, ResultadoImportacaoHost& r);
    // The unit's body; falhou: the note a failure belongs to (-1 none of them).
    void escreveGrupo(QSet<QString>& naturezas, int& falhou);
    void leHost(const Sql& consulta, const std::function<void(const QSqlRecord&)>& cada, ResultadoImportacaoHost& r,
                const std::function<void()>& depois = {});
    [[noreturn]] void encerra(const DatabaseError& e, ResultadoImportacaoHost& r);

    ParametrosImportacaoHost m_p;
    QWidget* m_janela;
    QHash<QString, QString> m_fretes;
    QHash<QString, QString> m_enquadramentos;
    QHash<QString, QString> m_contas;
    QHash<const char*, int> m_posNota, m_posLinha;  // the columns of a section's rows, by name
    std::optional<QStringList> m_tabelas;  // read once a run
    QHash<QString, bool> m_comNotas;       // the other registers that hold notes of the unit
    std::optional<QString> m_unidadePadrao;
    // Notes on a server sent together (a failed one costs the others of its group a second send).
    static constexpr std::size_t kNotasPorEnvio = 32;
    static constexpr int kSemDono = -2;  // a failure not yet assigned to a note
    std::vector<NotaMercadoria> m_grupo;  // the notes read and not yet written
    // The natures of operation known registered (GoodsNoteGateway::natureKey): the register's,
    // never more; dropped when a batch that registered some is lost.
    QSet<QString> m_naturezas;
    // The first error that took back a batch of notes already counted; the run ends on it.
    std::optional<DatabaseError> m_loteDesfeito;
    // The first error that took back a batch of participants or items.
    std::optional<DatabaseError> m_cadastrosDesfeitos;
};

}  // namespace vexqz
