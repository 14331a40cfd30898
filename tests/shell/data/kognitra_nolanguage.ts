<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- kognitra_en.ts without its language, for the start-up tests.
     tst_startup.cpp holds the bytes that "lrelease kognitra_nolanguage.ts"
     makes from it. -->
<TS version="2.1">
<context>
    <name>MXDRv2</name>
    <message>
        <source>Kognitra Langzeitgedächtnistrainer Version </source>
        <translation>Kognitra long-term memory trainer version </translation>
    </message>
</context>
</TS>
