<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name>BaseWidget</name>
    <message>
        <source>Warning</source>
        <translation>경고</translation>
    </message>
    <message>
        <source>printer is busy</source>
        <translation>프린터가 사용 중입니다</translation>
    </message>
</context>
<context>
    <name>LanguageWidget</name>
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
        <source>Language</source>
        <translation>언어</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Serial No Response, Recovering</source>
        <translation>시리얼 응답 없음, 복구 중</translation>
    </message>
    <message>
        <source>File transferring</source>
        <translation>파일 전송 중</translation>
    </message>
    <message>
        <source>Transferring file</source>
        <translation>파일 전송 중</translation>
    </message>
    <message>
        <source>, Please waiting...</source>
        <translation>, 잠시 기다려 주세요...</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>오류</translation>
    </message>
    <message>
        <source>File Error</source>
        <translation>파일 오류</translation>
    </message>
    <message>
        <source>Insufficient memory space, please delete some models, pictures and other files</source>
        <translation>저장 공간이 부족합니다. 모델, 사진 등의 파일을 삭제해 주세요</translation>
    </message>
    <message>
        <source>Serial Abnormal. Recovering...</source>
        <translation>시리얼 통신 이상. 복구 중...</translation>
    </message>
    <message>
        <source>ch341-uart converter now disconnected,please contact after-sales team</source>
        <translation>CH341 UART 변환기 연결이 끊어졌습니다. 고객 지원팀에 문의하세요</translation>
    </message>
    <message>
        <source>The serial has been restored</source>
        <translation>시리얼 통신이 복구되었습니다</translation>
    </message>
    <message>
        <source>Restore failure, Please contact the after-sales service.</source>
        <translation>복구하지 못했습니다. 고객 서비스 센터에 문의하세요.</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>알림</translation>
    </message>
    <message>
        <source>Extruder</source>
        <translation>익스트루더</translation>
    </message>
    <message>
        <source>Platform</source>
        <translation>플랫폼</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>경고</translation>
    </message>
    <message>
        <source>heating time out! auto stop</source>
        <translation> 가열 시간 초과! 자동으로 정지했습니다</translation>
    </message>
    <message>
        <source>Power failure during last build! Do you want to continue printing?</source>
        <translation>지난 출력 중 정전이 발생했습니다! 계속 출력하시겠습니까?</translation>
    </message>
    <message>
        <source>The leveling data is abnormal, check the sensor and calibrate the sensor again or turn off the automatic leveling</source>
        <translation>레벨링 데이터가 비정상입니다. 센서를 확인하고 다시 보정하거나 자동 레벨링을 끄세요</translation>
    </message>
    <message>
        <source>Automatic shutdown after 300s</source>
        <translation>300초 후 자동으로 전원이 꺼집니다</translation>
    </message>
    <message>
        <source>Printing finished, time used</source>
        <translation>출력 완료, 소요 시간</translation>
    </message>
    <message>
        <source>Continue printing or not?</source>
        <translation>계속 출력하시겠습니까?</translation>
    </message>
    <message>
        <source>Please confirm that the platform has been cleaned and select to print</source>
        <translation>플랫폼이 깨끗한지 확인한 후 출력을 선택하세요</translation>
    </message>
    <message>
        <source>Printer is printing, please stop!</source>
        <translation>프린터가 출력 중입니다. 먼저 중지하세요!</translation>
    </message>
    <message>
        <source>shut down</source>
        <translation>전원 끄기</translation>
    </message>
    <message>
        <source>Sure to shou down?</source>
        <translation>전원을 끄시겠습니까?</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>업그레이드</translation>
    </message>
    <message>
        <source>Please lubricate and oil the linear guide rails, screw rods and linear shafts in the X, Y, Z-axis directions, and strictly follow the maintenance tutorial provided by the distributor during maintenance. If not, it will cause irreversible damage due to wear and tear. Maintained or not?</source>
        <translation>X, Y, Z축 방향의 리니어 가이드, 스크루 로드, 리니어 샤프트에 윤활유를 바르고, 정비할 때는 대리점에서 제공한 정비 안내를 반드시 따르십시오. 그렇지 않으면 마모로 인해 복구할 수 없는 손상이 생깁니다. 정비하셨습니까?</translation>
    </message>
</context>
<context>
    <name>NamedMachineWidget</name>
    <message>
        <source>Machine Name</source>
        <translation>기기 이름</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>저장</translation>
    </message>
</context>
<context>
    <name>NumKeyboardItem</name>
    <message>
        <source>Invalid IP address.</source>
        <translation>잘못된 IP 주소입니다.</translation>
    </message>
</context>
<context>
    <name>PlaceholderWidget</name>
    <message>
        <source>Printing</source>
        <translation>출력 중</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>출력</translation>
    </message>
    <message>
        <source>Preheat</source>
        <translation>예열</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>일련번호</translation>
    </message>
    <message>
        <source>Print List</source>
        <translation>출력 목록</translation>
    </message>
    <message>
        <source>Filament</source>
        <translation>필라멘트</translation>
    </message>
    <message>
        <source>Tool</source>
        <translation>도구</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>파일</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>미리보기</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>수동 조작</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>업데이트</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>언어</translation>
    </message>
    <message>
        <source>Printer Info</source>
        <translation>프린터 정보</translation>
    </message>
    <message>
        <source>About</source>
        <translation>정보</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>클라우드</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>상태</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>유지보수</translation>
    </message>
    <message>
        <source>Save Log</source>
        <translation>로그 저장</translation>
    </message>
    <message>
        <source>Platform</source>
        <translation>플랫폼</translation>
    </message>
    <message>
        <source>Hotspot</source>
        <translation>핫스팟</translation>
    </message>
    <message>
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>Ethernet</source>
        <translation>이더넷</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>보정</translation>
    </message>
    <message>
        <source>Manual Calibration</source>
        <translation>수동 보정</translation>
    </message>
    <message>
        <source>Auto Level</source>
        <translation>자동 레벨링</translation>
    </message>
    <message>
        <source>Level Pattern</source>
        <translation>레벨링 패턴</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>원점 복귀</translation>
    </message>
    <message>
        <source>Nozzle Clean</source>
        <translation>노즐 청소</translation>
    </message>
    <message>
        <source>Air Filter</source>
        <translation>공기 필터</translation>
    </message>
    <message>
        <source>Box Temperature</source>
        <translation>챔버 온도</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>밝기</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>조명</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>카메라</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>사진</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>동영상</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>간격</translation>
    </message>
    <message>
        <source>Machine Name</source>
        <translation>기기 이름</translation>
    </message>
</context>
<context>
    <name>PopupItem</name>
    <message>
        <source>Ok</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>예</translation>
    </message>
    <message>
        <source>No</source>
        <translation>아니요</translation>
    </message>
    <message>
        <source>Update Log:</source>
        <translation>업데이트 내역:</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>현재</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>다음</translation>
    </message>
</context>
<context>
    <name>SettingWidget</name>
    <message>
        <source>Machine Name</source>
        <translation>기기 이름</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>언어</translation>
    </message>
    <message>
        <source>Air Filter</source>
        <translation>공기 필터</translation>
    </message>
    <message>
        <source>Pl-Heat Preservation</source>
        <translation>베드 보온</translation>
    </message>
    <message>
        <source>Box Light</source>
        <translation>챔버 조명</translation>
    </message>
    <message>
        <source>Filament Check</source>
        <translation>필라멘트 감지</translation>
    </message>
    <message>
        <source>Power Off Continue</source>
        <translation>정전 후 이어서 출력</translation>
    </message>
    <message>
        <source>Auto Shut Down</source>
        <translation>자동 전원 끄기</translation>
    </message>
    <message>
        <source>brightness Settings</source>
        <translation>밝기 설정</translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>공장 초기화</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>켜짐</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>꺼짐</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>경고</translation>
    </message>
    <message>
        <source>printer is busy</source>
        <translation>프린터가 사용 중입니다</translation>
    </message>
    <message>
        <source>tip</source>
        <translation>알림</translation>
    </message>
    <message>
        <source>Sure print compelete shot down?</source>
        <translation>출력이 끝나면 전원을 끄시겠습니까?</translation>
    </message>
    <message>
        <source>Whether to restore factory Settings</source>
        <translation>공장 초기화를 하시겠습니까?</translation>
    </message>
</context>
<context>
    <name>StatusWidget</name>
    <message>
        <source>Status</source>
        <translation>상태</translation>
    </message>
    <message>
        <source>UnLoad</source>
        <translation>필라멘트 없음</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>필라멘트 있음</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>꺼짐</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>켜짐</translation>
    </message>
    <message>
        <source>Off </source>
        <translation>꺼짐</translation>
    </message>
    <message>
        <source>On</source>
        <translation>켜짐</translation>
    </message>
</context>
<context>
    <name>ToolWidget</name>
    <message>
        <source>Level and Calibration</source>
        <translation>레벨링 및 보정</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>원점 복귀</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>수동 조작</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>네트워크</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>클라우드</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>카메라</translation>
    </message>
    <message>
        <source>About</source>
        <translation>정보</translation>
    </message>
    <message>
        <source>status</source>
        <translation>상태</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>유지보수</translation>
    </message>
    <message>
        <source>upgrade</source>
        <translation>업그레이드</translation>
    </message>
    <message>
        <source>Tool</source>
        <translation>도구</translation>
    </message>
</context>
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
<context>
    <name>AboutWidget</name>
    <message>
        <source>Machine Type:</source>
        <translation>기종:</translation>
    </message>
    <message>
        <source>Machine Name:</source>
        <translation>기기 이름:</translation>
    </message>
    <message>
        <source>Software Version:</source>
        <translation>소프트웨어 버전:</translation>
    </message>
    <message>
        <source>Firmware Version:</source>
        <translation>펌웨어 버전:</translation>
    </message>
    <message>
        <source>Update Time:</source>
        <translation>업데이트 날짜:</translation>
    </message>
    <message>
        <source>Build Volume:</source>
        <translation>출력 크기:</translation>
    </message>
    <message>
        <source>Usage Counter:</source>
        <translation>사용 시간:</translation>
    </message>
    <message>
        <source>Extruder Number:</source>
        <translation>압출기 수:</translation>
    </message>
    <message>
        <source>Serial Number:</source>
        <translation>일련번호:</translation>
    </message>
    <message>
        <source>Ethernet IP:</source>
        <translation>유선 IP:</translation>
    </message>
    <message>
        <source>WiFi IP:</source>
        <translation>WiFi IP:</translation>
    </message>
    <message>
        <source>Registration Code:</source>
        <translation>등록 코드:</translation>
    </message>
    <message>
        <source>Polar Code:</source>
        <translation>Polar 코드:</translation>
    </message>
    <message>
        <source>Filament Used:</source>
        <translation>사용한 필라멘트:</translation>
    </message>
    <message>
        <source>Ethernet MAC:</source>
        <translation>유선 MAC:</translation>
    </message>
    <message>
        <source>About</source>
        <translation>정보</translation>
    </message>
    <message>
        <source>h</source>
        <translation>시간</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
</context>
<context>
    <name>AirFilterWidget</name>
    <message>
        <source>Air Filter</source>
        <translation>공기 필터</translation>
    </message>
    <message>
        <source>Open the air filter button, and the filter will be turned on after printing</source>
        <translation>스위치를 켜면 출력이 끝난 뒤 필터가 작동합니다</translation>
    </message>
    <message>
        <source>Manual Filtering</source>
        <translation>수동 필터</translation>
    </message>
    <message>
        <source>Click the Filter button to manually start the filter, and the filter will stop automatically after completion</source>
        <translation>필터 버튼을 누르면 필터가 수동으로 작동하며 완료 후 자동으로 멈춥니다</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>필터</translation>
    </message>
    <message>
        <source>Filtering...</source>
        <translation>필터 작동 중...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>remain Time:</source>
        <translation>남은 시간:</translation>
    </message>
</context>
<context>
    <name>BoxLightWidget</name>
    <message>
        <source>Box Light</source>
        <translation>챔버 조명</translation>
    </message>
</context>
<context>
    <name>BoxTemperatureWidget</name>
    <message>
        <source>Platform Preservation</source>
        <translation>플랫폼 보온</translation>
    </message>
    <message>
        <source>Platform insulation duration (min): duration of platform insulation after printing</source>
        <translation>플랫폼 보온 시간(분): 출력이 끝난 뒤 플랫폼을 따뜻하게 유지하는 시간</translation>
    </message>
</context>
<context>
    <name>BrightnessWidget</name>
    <message>
        <source>Brightness</source>
        <translation>밝기</translation>
    </message>
</context>
<context>
    <name>CheckUpdate</name>
    <message>
        <source>Unable to check the update, please check the network</source>
        <translation>업데이트를 확인할 수 없습니다. 네트워크를 확인하세요</translation>
    </message>
    <message>
        <source>All packages are lastest versions!</source>
        <translation>모든 패키지가 최신 버전입니다!</translation>
    </message>
    <message>
        <source>Download error</source>
        <translation>다운로드 오류</translation>
    </message>
    <message>
        <source>Downing</source>
        <translation>다운로드 중</translation>
    </message>
    <message>
        <source>New version detected, do you want to upgrade?</source>
        <translation>새 버전이 있습니다. 업그레이드하시겠습니까?</translation>
    </message>
    <message>
        <source>Updating, do not power off!</source>
        <translation>업데이트 중입니다. 전원을 끄지 마세요!</translation>
    </message>
    <message>
        <source>Update completed, the device will be restarts</source>
        <translation>업데이트 완료. 장치가 다시 시작됩니다</translation>
    </message>
    <message>
        <source>update failed!, please try again!</source>
        <translation>업데이트 실패. 다시 시도하세요!</translation>
    </message>
    <message>
        <source>Update failed!</source>
        <translation>업데이트 실패!</translation>
    </message>
</context>
<context>
    <name>UpdateWidget</name>
    <message>
        <source>Update</source>
        <translation>업데이트</translation>
    </message>
    <message>
        <source>checking,please wait...</source>
        <translation>확인 중입니다. 잠시 기다려 주세요...</translation>
    </message>
    <message>
        <source>Unable to check the update, please check the network</source>
        <translation>업데이트를 확인할 수 없습니다. 네트워크를 확인하세요</translation>
    </message>
</context>
</TS>
