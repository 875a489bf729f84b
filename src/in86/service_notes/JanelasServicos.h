#pragma once
// The service-note registers of the IN86 files, one note or line at a time:
// frmMovQZFISNFSMestre (own notes: unit, series, number of 6), frmMovQZFISNFSTMestre (notes
// issued by third parties: unit, registered participant, series, number of 9) and their
// line registers frmMovQZFISNFSItem and frmMovQZFISNFSTItem, which need the header and show
// its emission date. A header change rewrites that date in its lines and complements in
// the header's own transaction; deleting a header or a line removes what hangs on it
// (in86/frame/FamiliaNotas.h). "&Gera Arquivo" opens the register's IN86 file and
// "I&mportação" the import chooser.
#include "frame/document/DocumentTable.h"
#include "in86/goods_notes/JanelasNotas.h"

namespace vexqz {

namespace in86 {
// A service-note number as the registers store it: apostrophes cleaned, trimmed, the last
// largura characters of zeros and the text (123 -> 000123 or 000000123).
QString NumeroServicoDigitado(const QString& texto, int largura);
}  // namespace in86

// What the two header registers share: the five amounts of a header (the rate a percentage),
// one a row from primeira, the last leading to the buttons; the window emptied with them at 0.
class JanelaCabecalhoServicoIN86 : public JanelaNotaIN86 {
    Q_OBJECT
protected:
    using JanelaNotaIN86::JanelaNotaIN86;
    QVector<Field> camposValores(int primeira);
    void carregaRegistro(const QSqlRecord& record) override;
    // A change rewrites the emission date in the details.
    void depoisGravarNaTransacao(bool inclusao) override;
    void limpaCampos() override;
};

class frmMovQZFISNFSMestre : public JanelaCabecalhoServicoIN86 {
    Q_OBJECT
public:
    explicit frmMovQZFISNFSMestre(QWidget* parent = nullptr);
    QVariantList chaveFamilia() const override;

protected:
    bool consultaDependente(const QString& nome) override;
};

class frmMovQZFISNFSTMestre : public JanelaCabecalhoServicoIN86 {
    Q_OBJECT
public:
    explicit frmMovQZFISNFSTMestre(QWidget* parent = nullptr);
    QVariantList chaveFamilia() const override;

protected:
    bool consultaDependente(const QString& nome) override;
};

// The line registers: the note's key (its header must exist; its emission date is shown
// and copied into a new line), the line number, the service or a description, the amounts
// with the ISS proposal of a new line.
class JanelaItemServicoIN86 : public JanelaNotaIN86 {
    Q_OBJECT
public:
    QVariantList chaveFamilia() const override;

protected:
    JanelaItemServicoIN86(bool terceiros, QWidget* parent);
    void configura(Config& c);
    // The header table of the line's note.
    const DocumentTable& cabecalhos() const;
    std::optional<QSqlRecord> leCabecalho(const QString& numero) const;
    void carregaRegistro(const QSqlRecord& record) override;
    QList<QPair<QString, QVariant>> valoresGravacao() override;
    void limpaCampos() override;
    bool consultaF2(const QString& upperName) override;
    bool consultaDependente(const QString& nome) override;
    bool m_terceiros;
};

class frmMovQZFISNFSItem : public JanelaItemServicoIN86 {
    Q_OBJECT
public:
    explicit frmMovQZFISNFSItem(QWidget* parent = nullptr);
};

class frmMovQZFISNFSTItem : public JanelaItemServicoIN86 {
    Q_OBJECT
public:
    explicit frmMovQZFISNFSTItem(QWidget* parent = nullptr);
};

}  // namespace vexqz
