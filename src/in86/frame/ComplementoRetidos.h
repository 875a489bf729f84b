#pragma once
// The withheld-tax complement of a note header (goods and services, own notes and third
// parties' alike): the key chain of the note, its emission date and total read from the
// header, and a grid of rate, base and value per tax withheld. A rate typed on a new
// complement proposes the note's total as its base; a base's Enter recomputes its value.
// Bases (and the social-security value) are bounded by the note's total and refused while
// no total is shown, so nothing is compared with a total that belongs to no note.
#include <functional>
#include <optional>

#include "common/Valor.h"
#include "frame/document/DocumentTable.h"
#include "in86/frame/UnitRegisterWindow.h"

namespace vexqz::in86 {

// The rate of a withheld tax: 0 to 100, two decimals.
QString RegraAliquotaRetida(QString& aliquota);
// A base, or a value bounded by the note: 0 to the largest amount, not above the total;
// refused while no note total is confirmed (total empty).
QString RegraBaseRetida(QString& valor, const std::optional<Valor>& total, const QString& excesso);
// A value held to nothing but its range.
QString RegraValorRetido(QString& valor);
// The total a field shows, or nothing when it shows none.
std::optional<Valor> TotalMostrado(const QString& texto);

}  // namespace vexqz::in86

namespace vexqz {

// One row of the grid: the fields txtPerc<sufixo>, txtBC<sufixo>, txtValor<sufixo>.
struct ImpostoRetido {
    QString sufixo{};           // "IRRF", "PIS", "COFINS", "CSLL", "INSS", "INSSRUR"
    QString rotulo{};           // "Retenção de Imposto de Renda"
    QString colunaAliquota{};   // empty: the row has no rate
    QString colunaBase{};
    QString colunaValor{};
    bool valorLimitado = false;  // the value is bounded by the note's total too
    QString dicaAliquota{}, dicaBase{}, dicaValor{};
};

struct WithheldTaxConfig {
    QString windowName{};
    QString title{};
    const DocumentTable* table = nullptr;   // the complement table's gateway
    const DocumentTable* header = nullptr;  // the note header's
    QString totalColumn{};                  // VALORTOTALMERC or VALORTOTALSERV
    QString totalLabel{};
    QString noteType{};                     // "S" or "E"; empty: the key has no note type
    enum class Participante { Nenhum, Livre, Cadastrado } participant = Participante::Nenhum;
    // Model and series: none (service notes' series only), typed and stored as typed beside
    // the key (own goods notes), or part of the key (third parties' goods notes).
    enum class Modelo { SoSerie, Digitado, Chave } model = Modelo::SoSerie;
    int numberWidth = 6;
    QString numberHint{};
    QString notFoundMessage{};              // the number names no header
    QString excessMessage{};                // a base above the note's total
    bool clearTotalFirst = false;           // the number's Enter empties total and date first
    QString includeHint{}, changeHint{}, deleteHint{};
    QVector<ImpostoRetido> taxes{};
    QString deleteFailedMessage{};          // a delete that failed
    // "&Gera Arquivo": the file window (nothing opens while it answers none).
    std::function<QWidget*()> fileWindow{};
    ButtonOrder buttonOrder{};
};

// The grid rows of the goods notes and of the service notes.
QVector<ImpostoRetido> ImpostosRetidosMercadorias(bool rural);
QVector<ImpostoRetido> ImpostosRetidosServicos();

class ComplementoRetidos : public UnitRegisterWindow {
    Q_OBJECT
public:
    explicit ComplementoRetidos(const WithheldTaxConfig& config, QWidget* parent = nullptr);
    void excluir() override;
    void anterior() override;
    void proximo() override;
    const WithheldTaxConfig& withheldTaxConfig() const { return m_c; }

protected:
    void carregaRegistro(const QSqlRecord& record) override;
    QList<QPair<QString, QVariant>> valoresGravacao() override;
    void executaExclusao() override;
    void limpaCampos() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Elo {
        KeyField link;
        bool chave;     // part of the table's key (the model and series of own notes are not)
    };
    void montaImpostos(QVector<Field>& campos, int linha);
    void navegaRetidos(bool paraTras);
    void coloreRotulos(int desde, bool vermelho);
    // The key of the table (CODIGOEMP first) and its values as the fields stand.
    QStringList colunasChave() const;
    QVariantList valoresChave() const;

    WithheldTaxConfig m_c;
    QVector<Elo> m_elos;
    bool m_semLinha = false;  // the last delete found no row to delete
};

}  // namespace vexqz
