<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name>default</name>
    <message>
        <source>Chinese</source>
        <translation>중국어</translation>
    </message>
    <message>
        <source>English</source>
        <translation>영어</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>일본어</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>독일어</translation>
    </message>
    <message>
        <source>Francais</source>
        <translation>프랑스어</translation>
    </message>
    <message>
        <source>Espanol</source>
        <translation>스페인어</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>한국어</translation>
    </message>
    <message>
        <source>metric unit</source>
        <translation>미터법 단위</translation>
    </message>
    <message>
        <source>english unit</source>
        <translation>야드파운드법 단위</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>알 수 없음</translation>
    </message>
</context>
</TS>
