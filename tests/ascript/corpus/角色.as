// 角色类：中文名字
/* 多行
   注释 */// 紧接着的行注释
class 角色 {
    var 名字 = "勇者\t\"甲\"\n";
    var 等级 = 0x1F;
    var 颜色 = #ffcc00;
    var 路径 = 'a\/b\\c\u4e2d';
    function 升级(次数) {
        等级 = 等级 + 次数;
        return 等级;
    }
    function 说话() {
        trace(名字, 等级, 颜色);
        return 升级(1) * 2;
    }
}
