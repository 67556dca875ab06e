// The token kinds of the script language, as int constants (the parser compares kinds by value).
#pragma once

namespace ascript::parse {

class TokenType {
public:
    explicit TokenType(int id = 0) : id(id) {}
    int id;

    static constexpr int ident = 1;        // names; a digit-led word holding "_"
    static constexpr int constant = 2;     // numbers, strings, true, false, null
    static constexpr int Assign = 3;       // = += -= *= /= %=
    static constexpr int MOP = 4;          // + - * / % & | >> <<
    static constexpr int LOP = 5;          // && ||
    static constexpr int COP = 6;          // == != > < >= <= as is in instanceof
    static constexpr int INCREMENT = 7;    // ++ --
    static constexpr int LOPNot = 40;      // !
    static constexpr int keyclass = 10;
    static constexpr int keyimport = 11;
    static constexpr int keyfunction = 12;
    static constexpr int keyif = 13;
    static constexpr int keyelse = 14;
    static constexpr int keyfor = 15;
    static constexpr int keywhile = 16;
    static constexpr int keyvar = 17;
    static constexpr int keyreturn = 18;
    static constexpr int keynew = 19;
    static constexpr int keyextends = 20;
    static constexpr int keypackage = 42;
    static constexpr int keypublic = 44;
    static constexpr int keyprivate = 45;
    static constexpr int keyprotected = 46;
    static constexpr int keyswitch = 47;
    static constexpr int keycase = 48;
    static constexpr int keybreak = 49;
    static constexpr int keydefault = 50;
    static constexpr int keycontinue = 51;
    static constexpr int keytry = 52;
    static constexpr int keycatch = 53;
    static constexpr int keyfinally = 54;
    static constexpr int keyeach = 55;
    static constexpr int keystatic = 56;    // never made: static is a plain name
    static constexpr int keyoverride = 56;  // never made: override is a plain name
    static constexpr int LBRACE = 21;
    static constexpr int RBRACE = 22;
    static constexpr int LParent = 23;
    static constexpr int RParent = 24;
    static constexpr int DOT = 25;
    static constexpr int COMMA = 26;
    static constexpr int Semicolon = 27;
    static constexpr int NULL_ = 29;        // no token has it (NULL is taken by C++)
    static constexpr int LBRACKET = 30;
    static constexpr int RBRACKET = 31;
    static constexpr int Colon = 32;
};

}  // namespace ascript::parse
