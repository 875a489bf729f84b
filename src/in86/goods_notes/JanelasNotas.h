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

#include "in86/frame/UnitRegisterWindow.h"

namespace vexqz::in86 {
struct FamiliaNotas;
}

namespace vexqz {

// What the four windows share: the family of the register, the amount fields, the date
// fields, the delete with its question, F2 look-ups whose list depends on the key typed.
class JanelaNotaIN86 : public UnitRegisterWindow {
    Q_OBJECT
public:
    void excluir() override;
    // The values of the family's key (company first) as the key fields stand.
    virtual QVariantList chaveFamilia() const = 0;

protected:
    JanelaNotaIN86(const in86::FamiliaNotas& familia, QWidget* parent);
    // The key of a goods note as the fields stand, with the number given: the company, unit,
    // type (own notes) or unit, participant, model and series (third parties').
    QVariantList chaveNotaPropria(const QString& numero) const;
    QVariantList chaveNotaTerceiros(const QString& numero) const;
    // The last link of the key, a number zero-filled to largura (the note's or the line's)
    // whose range wraps from all zeros to all nines; blank refused; normaliza after that.
    static void chaveNumerada(Config& c, const QString& coluna, int largura, const QString& rotulo,
                              const QString& controle, const QString& rotuloControle, const QString& dica,
                              Validator normaliza);
    // The button hints of a header register of nota ("Nota Fiscal", "Nota Fiscal de Serviço") and
    // the message of a note another station stored meanwhile.
    static void textosCabecalho(Config& c, const QString& nota);
    // The button hints of a line register of nota and the message of a line another station
    // stored meanwhile.
    static void textosLinha(Config& c, const QString& nota, const QString& duplicada);
    // The note number as the last link: "Número da Nota Fiscal" in txtNumeroNota.
    static void chaveNumeroNota(Config& c, int largura, const QString& dica, Validator normaliza);
    // F2 in a line's item (or service) code: the item search with the box of the kind of note
    // (caixa) ticked, so the items already used on such lines come first; true when handled.
    bool consultaItem(const QString& upperName, const QString& caixa);
    // The note number in the key of a line register: normaliza zero-fills it, le reads the
    // note's header (none: the note is not registered), mostra shows what the line copies of
    // it; a stored emission date that is no date (or lies ahead) is told, the line still taken.
    KeyField eloNumeroDaLinha(int largura, const QString& dica, std::function<QString(const QString&)> normaliza,
                              std::function<std::optional<QSqlRecord>(const QString&)> le,
                              std::function<void(const QSqlRecord&)> mostra);
    // The line of the note as the last link: three digits in txtLinha.
    static void chaveLinha(Config& c, const QString& dica);
    // Builds the register, its description labels beside their rows of fields and the file
    // buttons; then the fields empty and the company's first unit typed.
    void montaNota(const Config& c, const QList<QPair<QString, int>>& rotulos, std::function<QWidget*()> gerador);
    // Fields of the headers: the emission date of nota; the date of exit or entry (momento
    // "Saída/Entrada" or "Entrada", kept in coluna) not before it; the eight amounts of a goods
    // note in two columns from primeiraLinha; the substitute's registration, the invoice type
    // and the remark.
    Field campoEmissao(const QString& nota);
    Field campoSaidaEntrada(const QString& nome, const QString& rotulo, const QString& momento, const QString& coluna);
    QVector<Field> camposValoresMercadorias(int primeiraLinha);
    Field campoInscricaoST();
    Field campoTipoFatura();
    Field campoObservacao();
    // Links of the keys: the note type ("S" or "E"), the series, and for goods notes of third
    // parties the participant (accepted when unregistered) and the model; with consulta their
    // own F2 lists, else the register lists them after the key typed.
    static KeyField eloTipoNota();
    static KeyField eloSerie();
    KeyField eloParticipanteLivre(bool consulta);
    KeyField eloModelo(bool consulta);
    // An amount field: two decimals (decimais), 0 or more, above 0 with positivo.
    Field campoValor(const QString& nome, const QString& rotulo, const QString& dica, bool positivo = false,
                     int decimais = 2);
    Field campoCodigoParticipante(const QString& nome, const QString& rotulo, const QString& dica,
                                  const QString& descricao);
    // The item code of a line (txtMercadoria, 20, blank-padded), described beside it; blank for
    // a line with only its complementary description, where Enter then stays when ficaNoBranco.
    Field campoItemLinha(const QString& rotulo, const QString& dica, bool ficaNoBranco);
    // The complementary description of a line's item (txtObservacao, 45), kept in DESCRICAO. A
    // line needs its item (or service) code or this description: the check before a write
    // refuses both blank with semNenhum, right after the code's check.
    Field campoDescricaoComplementar(const QString& semNenhum);
    Field campoLista(const QString& nome, const QString& rotulo, int largura, const QStringList& itens,
                     const QString& dica);
    // F2 in a field whose list depends on the key typed: answer true when handled.
    virtual bool consultaDependente(const QString& /*nome*/) { return false; }
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A stored value shown in the field nome as its kind shows it (a header's copy in a line).
    void mostraColuna(const QString& nome, const QVariant& gravado);
    // The value the field nome stores in its column.
    QVariant colunaGravada(const QString& nome) const;
    // The names beside the unit, the participant and the invoice type of a goods-note header.
    void descreveCabecalho(const QSqlRecord& r);
    const in86::FamiliaNotas& m_familia;
};

class frmMovQZFISNFPMestre : public JanelaNotaIN86 {
    Q_OBJECT
public:
    explicit frmMovQZFISNFPMestre(QWidget* parent = nullptr);
    QVariantList chaveFamilia() const override;

protected:
    void carregaRegistro(const QSqlRecord& record) override;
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
    // The names beside the line's codes, the unit and the model.
    void descreveLinha(const QSqlRecord& r);
    void carregaRegistro(const QSqlRecord& record) override;
    // With the header's copies (the read-only fields) on an insert.
    QList<QPair<QString, QVariant>> valoresGravacao() override;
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
    bool consultaDependente(const QString& nome) override;
};

}  // namespace vexqz
