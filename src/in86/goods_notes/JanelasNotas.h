#pragma once
// The goods-note registers of the IN86 files, one note or line at a time, no grid:
// frmMovQZFISNFPMestre (own notes: unit, type, number), frmMovQZFISNFTMestre (notes issued by
// third parties: unit, participant, model, series, number), and their line registers
// frmMovQZFISNFPItem and frmMovQZFISNFTItem, which need the header and copy its model,
// series and emission date. A header change rewrites those copies in its lines and
// complements in the same transaction; deleting a header or a line removes what hangs on it
// (in86/frame/FamiliaNotas.h). "&Gera Arquivo" opens the register's IN86 file and
// "I&mportação" the import chooser.
#include <QDate>

#include "in86/stock/JanelasEstoque.h"

namespace vexqz::in86 {
struct FamiliaNotas;
}

namespace vexqz {

// What the four windows share: the family of the register, the amount fields, the date
// fields, the delete with its question, F2 look-ups whose list depends on the key typed.
class JanelaNotaIN86 : public JanelaEstoqueBase {
    Q_OBJECT
public:
    void excluir() override;
    // The values of the family's key (company first) as the key fields stand.
    virtual QVariantList chaveFamilia() const = 0;

protected:
    JanelaNotaIN86(const in86::FamiliaNotas& familia, QWidget* parent);
    // An amount field: two decimals (decimais), 0 or more, above 0 with positivo.
    Field campoValor(const QString& nome, const QString& rotulo, const QString& dica, bool positivo = false,
                     int decimais = 2);
    Field campoCodigoParticipante(const QString& nome, const QString& rotulo, const QString& dica,
                                  const QString& descricao);
    Field campoLista(const QString& nome, const QString& rotulo, int largura, const QStringList& itens,
                     const QString& dica);
    // F2 in a field whose list depends on the key typed: answer true when handled.
    virtual bool consultaDependente(const QString& /*nome*/) { return false; }
    void consulta(const QString& nome, const QString& titulo, const QString& sql, const QVariantList& params);
    bool eventFilter(QObject* watched, QEvent* event) override;
    static QVariant valorNumero(const QString& texto, int decimais);
    void mostraValor(const QString& nome, const QVariant& gravado, int decimais);
    void combo(const QString& nome, const QString& texto);
    const in86::FamiliaNotas& m_familia;
};

class frmMovQZFISNFPMestre : public JanelaNotaIN86 {
    Q_OBJECT
public:
    explicit frmMovQZFISNFPMestre(QWidget* parent = nullptr);
    QVariantList chaveFamilia() const override;

protected:
    void carregaRegistro(const QSqlRecord& record) override;
    QList<QPair<QString, QVariant>> valoresGravacao() override;
    void depoisGravarNaTransacao(bool inclusao) override;
    void limpaCampos() override;
    bool consultaDependente(const QString& nome) override;
};

class frmMovQZFISNFTMestre : public JanelaNotaIN86 {
    Q_OBJECT
public:
    explicit frmMovQZFISNFTMestre(QWidget* parent = nullptr);
    QVariantList chaveFamilia() const override;

protected:
    void carregaRegistro(const QSqlRecord& record) override;
    QList<QPair<QString, QVariant>> valoresGravacao() override;
    void depoisGravarNaTransacao(bool inclusao) override;
    void limpaCampos() override;
    bool consultaDependente(const QString& nome) override;
};

}  // namespace vexqz

namespace vexqz {

// The line registers: the note's key (checked against its header, whose model, series and
// emission date the line copies), the line number (Ctrl+K sets the buttons without showing
// the line), the line's fields with the proposals of a new line.
class JanelaItemIN86 : public JanelaNotaIN86 {
    Q_OBJECT
public:
    // Ctrl+K in the line or the unit value: the check alone, nothing shown or proposed.
    void controleK(const QString& nome);

protected:
    JanelaItemIN86(const in86::FamiliaNotas& familia, bool propria, QWidget* parent);
    // The link of the note number: zero-filled; the header must exist; its copies shown.
    KeyField eloNumero();
    // Reads the header of the key typed (number normalised); nothing when absent.
    virtual std::optional<QSqlRecord> leCabecalho(const QString& numero) = 0;
    virtual void mostraCabecalho(const QSqlRecord& cabecalho) = 0;
    void configuraLinha(Config& c, int primeiraLinha);
    bool entrada() const;
    QDate emissao() const;
    void carregaLinha(const QSqlRecord& r);
    QList<QPair<QString, QVariant>> valoresLinha();
    bool validacaoExtra() override;
    void limpaCampos() override;
    bool consultaF2(const QString& upperName) override;
    bool consultaDependente(const QString& nome) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool m_propria;
};

class frmMovQZFISNFPItem : public JanelaItemIN86 {
    Q_OBJECT
public:
    explicit frmMovQZFISNFPItem(QWidget* parent = nullptr);
    QVariantList chaveFamilia() const override;

protected:
    std::optional<QSqlRecord> leCabecalho(const QString& numero) override;
    void mostraCabecalho(const QSqlRecord& cabecalho) override;
    void carregaRegistro(const QSqlRecord& record) override;
    QList<QPair<QString, QVariant>> valoresGravacao() override;
};

class frmMovQZFISNFTItem : public JanelaItemIN86 {
    Q_OBJECT
public:
    explicit frmMovQZFISNFTItem(QWidget* parent = nullptr);
    QVariantList chaveFamilia() const override;

protected:
    std::optional<QSqlRecord> leCabecalho(const QString& numero) override;
    void mostraCabecalho(const QSqlRecord& cabecalho) override;
    void carregaRegistro(const QSqlRecord& record) override;
    QList<QPair<QString, QVariant>> valoresGravacao() override;
    bool consultaDependente(const QString& nome) override;
};

}  // namespace vexqz
