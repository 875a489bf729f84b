#pragma once
// A layout profile of the EFD-Contribuições file: which blocks and records exist, the
// fields of each record the writer writes (by their official names), and which 9900 lines
// block 9 lists, in which order and under which condition. The file
// up to 03/2025 is one profile; the layout from 04/2025 (no 0145, no block P) is
// another profile of the same writer.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

namespace vexqz {

// When block 9 lists a record's 9900 line.
enum class Condicao9900 {
    Sempre,
    Com0145,        // only when the file holds 0145 lines (records of block P and 0145 itself)
    Consolidada,    // only for the consolidated apuração types 1 and 2 (F500, F525, 1900)
};

struct Registro9900 {
    QString registro;
    Condicao9900 condicao = Condicao9900::Sempre;
};

struct BlocoLayout {
    QString bloco;          // "0", "A", "C", "D", "F", "M", "P", "1", "9"
    QStringList registros;  // in the order of block 9
};

struct LayoutSped {
    QString nome;
    QString janela;                 // the window that writes this profile
    bool temRegistro0145 = true;
    bool temBlocoP = true;
    // Communication documents taken (D500 to D509): written in block D, and their units,
    // participants, texts and accounts selected in block 0.
    bool temComunicacao = false;
    QVector<BlocoLayout> blocos;
    // The fields of a record after REG, by their official names; empty for a record this
    // writer never writes.
    QHash<QString, QStringList> campos;
    QVector<Registro9900> lista9900() const;  // blocks 0 to 1, without block 9's own records
    const BlocoLayout* bloco(const QString& nome) const;

    // The layout in force up to 03/2025.
    static const LayoutSped& ate202503();
    // The layout from 04/2025: no 0145 and no block P; D500 to D509.
    static const LayoutSped& aPartir202504();
};

}  // namespace vexqz
