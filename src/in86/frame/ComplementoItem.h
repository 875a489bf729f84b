#pragma once
// The PIS/Cofins complement register of a note line, for the goods and the service notes,
// issued by the company or by third parties. The key chain is the line's (the note must
// exist, and so must the line); the note's emission date and the line's total are shown
// (with the model and series of an own goods note, copied from its line), then the date of
// appropriation and, per tax, the CST checked in its table, the percent pair or the
// quantity pair, the value and, where the table has them, the three credit parts. A new
// complement proposes its base and value from the rates; a base in money clears the
// quantity pair. Bases, values and credit parts are bounded by the line's total.
#include <functional>

#include "frame/document/DocumentTable.h"
#include "in86/frame/UnitRegisterWindow.h"

namespace vexqz::in86 {

// How the line is keyed after the unit.
enum class ChaveLinhaNota {
    Propria,           // goods notes of the company: type, number (6); model and series come from the line
    Terceiros,         // goods notes of third parties: participant, model, series, number (6)
    ServicoPropria,    // service notes of the company: series, number (6)
    ServicoTerceiros,  // service notes of third parties: participant (registered), series, number (9)
};

struct LineComplementConfig {
    QString windowName{};
    QString title{};
    const DocumentTable* table = nullptr;   // the complement table's gateway
    ChaveLinhaNota lineKey = ChaveLinhaNota::Propria;
    QString noteType{};                     // Propria: the one note type accepted ("S" or "E")
    const DocumentTable* header = nullptr;  // the note header (Propria: the F2 list of numbers only)
    const DocumentTable* lines = nullptr;   // the note line: its total bounds the amounts
    QString totalColumn = QStringLiteral("VALORTOTALMERC");
    QString totalLabel = QStringLiteral("Valor da Mercadoria/Serviço");
    bool creditParts = false;               // the three credit parts of each tax
    QString numberHint = QStringLiteral("Informe o Número da Nota Fiscal.");
    QString lineHint = QStringLiteral("Informe a linha da Nota Fiscal.");
    QString includeHint{}, changeHint{}, deleteHint{};
    // "&Gera Arquivo": the file window, or nothing when it is not available.
    std::function<QWidget*()> fileWindow{};
    // These windows lay "I&mportação" before "&Gera Arquivo".
    ButtonOrder buttonOrder{.importBeforeGenerate = true};
};

// The note number as the key stores it: the last largura characters of zeros and the
// trimmed text.
QString NumeroNotaComplemento(const QString& texto, int largura);

}  // namespace vexqz::in86

namespace vexqz {

class ComplementoItem : public UnitRegisterWindow {
    Q_OBJECT
public:
    explicit ComplementoItem(const in86::LineComplementConfig& config, QWidget* parent = nullptr);
    const in86::LineComplementConfig& lineComplementConfig() const { return m_cc; }
    // The key values of the line (company first) as the key fields stand, normalised.
    QVariantList chaveLinha() const;
    // F2 in a key field whose list follows the key typed so far; true when handled.
    bool consultaChave(const QString& nome);
    void excluir() override;

protected:
    void carregaRegistro(const QSqlRecord& record) override;
    QList<QPair<QString, QVariant>> valoresGravacao() override;
    void limpaCampos() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int larguraNumero() const;
    bool temParticipante() const;
    bool temSerieNaChave() const;
    QStringList colunasChave() const;   // after CODIGOEMP, without LINHA
    QStringList impostos() const;
    void camposImposto(QVector<Field>& campos, const QString& sufixo, int linha);
    KeyField eloNumero();
    QString validaNota(QString& numero);
    // The line's total as shown, for the line's key (company first, the line last); empty
    // when no such line is stored.
    QString totalLinha(const QVariantList& chave) const;
    void mostraEmissao(const QVariant& gravada);

    in86::LineComplementConfig m_cc;
};

}  // namespace vexqz
